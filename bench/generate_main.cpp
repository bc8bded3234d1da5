// bench_generate: writes a seeded portfolio file for the benchmarks.
// Usage: bench_generate typical|large|thousand OUT.xml [SEED]
#include <cstdlib>
#include <iostream>
#include <string>

#include "portfolio_generator.h"

int main(int argc, char* argv[])
{
    if (argc < 3 || argc > 4) {
        std::cerr << "Usage: bench_generate typical|large|thousand OUT.xml [SEED]\n";
        return 2;
    }
    const std::string size = argv[1];
    if (size != "typical" && size != "large" && size != "thousand") {
        std::cerr << "bench_generate: size must be typical, large or thousand\n";
        return 2;
    }
    const uint64_t seed = argc == 4 ? std::strtoull(argv[3], nullptr, 10) : 20240701;
    const auto& shape = size == "large" ? pl::bench::LargeShape
        : size == "thousand"            ? pl::bench::ThousandShape
                                        : pl::bench::TypicalShape;
    const pl::Status written = pl::bench::WriteGeneratedPortfolio(argv[2], shape, seed);
    if (!written) {
        std::cerr << "bench_generate: " << written.error() << "\n";
        return 1;
    }
    return 0;
}
