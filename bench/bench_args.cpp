#include "bench_args.h"

namespace pl::bench {

TBenchArgs SplitBenchArgs(int argc, char* argv[])
{
    TBenchArgs args;
    args.Rest.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--typical" || arg == "--large" || arg == "--thousand") && i + 1 < argc)
            args.Files.emplace_back(arg.substr(2), argv[++i]);
        else
            args.Rest.push_back(argv[i]);
    }
    return args;
}

} // namespace pl::bench
