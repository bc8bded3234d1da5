#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pl::bench {

// The command line of a portfolio benchmark: "--typical FILE" and "--large FILE" name
// the files to measure; everything else is for Google Benchmark.
struct TBenchArgs {
    // (size, file) in the order given.
    std::vector<std::pair<std::string, std::string>> Files;
    // The program's name and the benchmark options, for benchmark::Initialize.
    std::vector<char*> Rest;
};

TBenchArgs SplitBenchArgs(int argc, char* argv[]);

} // namespace pl::bench
