// The extraction journal is read at every start of the three programs from the
// program folder, where anything may have been put. Whatever it holds, finishing it
// must never touch anything outside the program folder, never follow a link out of
// it, and never leave the journal behind unless it reports a failure.
#include "core/archive/extract_journal.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "fuzz_files.h"

namespace {

namespace fs = std::filesystem;

// Every file below folder with its bytes, links as their targets.
std::string treeOf(const fs::path& folder)
{
    std::string tree;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        tree += it->path().lexically_relative(folder).string();
        if (it->is_symlink(ec))
            tree += " -> " + fs::read_symlink(it->path(), ec).string();
        else if (it->is_regular_file(ec))
            tree += " = " + pl::fuzz::fileBytes(it->path().string());
        tree += '\n';
    }
    return tree;
}

struct Scratch {
    fs::path root { pl::fuzz::scratchPath("journal") };
    ~Scratch()
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Scratch scratch;
    const fs::path app = scratch.root / "app";
    const fs::path outside = scratch.root / "outside";
    std::error_code ec;
    fs::remove_all(scratch.root, ec);
    // A program folder in the middle of an update, and a folder beside it that no
    // journal may reach, also through the link that points there.
    fs::create_directories(app / "conf" / ".extract-AAAAAA" / "sub", ec);
    fs::create_directories(outside / ".extract-BBBBBB", ec);
    pl::fuzz::writeInput((app / "conf" / "a.dat").string(), reinterpret_cast<const uint8_t*>("old"), 3);
    pl::fuzz::writeInput(
        (app / "conf" / ".extract-AAAAAA" / "a.dat").string(), reinterpret_cast<const uint8_t*>("new"), 3);
    pl::fuzz::writeInput(
        (app / "conf" / ".extract-AAAAAA" / "sub" / "b.dat").string(), reinterpret_cast<const uint8_t*>("new b"), 5);
    pl::fuzz::writeInput((outside / "victim").string(), reinterpret_cast<const uint8_t*>("keep"), 4);
    pl::fuzz::writeInput((outside / ".extract-BBBBBB" / "a.dat").string(), reinterpret_cast<const uint8_t*>("keep"), 4);
    fs::create_directory_symlink(outside, app / "link", ec);
    const std::string before = treeOf(outside);
    pl::fuzz::writeInput((app / pl::kExtractJournalName).string(), data, size);

    const pl::Status finished = pl::CompleteInterruptedExtraction(app.string());
    if (treeOf(outside) != before)
        std::abort();
    if (finished.ok() && fs::exists(fs::symlink_status(app / pl::kExtractJournalName, ec)))
        std::abort();
    return 0;
}
