// proplens-cli: the command-line companion. Commands are added as the features they
// expose are built; each prints its own help with --help.
#include <cstring>
#include <iostream>
#include <string>

namespace {

const char* const kUsage =
    "Usage: proplens-cli COMMAND [ARGS...]\n"
    "\n"
    "The command-line companion of Proplens.\n"
    "\n"
    "Commands:\n"
    "  help      show this text\n";

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2 || std::strcmp(argv[1], "help") == 0 || std::strcmp(argv[1], "--help") == 0
        || std::strcmp(argv[1], "-h") == 0) {
        std::cout << kUsage;
        return 0;
    }
    std::cerr << "proplens-cli: unknown command \"" << argv[1] << "\"\n\n" << kUsage;
    return 2;
}
