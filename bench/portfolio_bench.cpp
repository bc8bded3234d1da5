// Portfolio file benchmarks: the program's load, figures and full save of generated
// portfolio files, each beside a yardstick measured in the same run on the same file
// (a bare pugixml load and walk, a bare pugixml safe save with and without a copy of
// the previous file as ".bak", xmllint --noout), plus
// the peak memory of a load. bench/run turns the results into ratios.
//
// Usage: bench_portfolio [--typical FILE] [--large FILE] [benchmark options]
//        bench_portfolio --peak-load|--peak-bare FILE OUT   (one measured child)
#include "cli/figure_record.h"
#include "cli/portfolio_session.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "bench_args.h"
#include "in_turns.h"
#include "xml_baselines.h"

namespace {

namespace fs = std::filesystem;
using pl::bench::runInTurns;
using pl::cli::TPortfolioSession;

std::unique_ptr<TPortfolioSession> openOrDie(const std::string& fileName)
{
    auto opened = TPortfolioSession::Open(fileName);
    if (!opened) {
        std::cerr << "bench_portfolio: " << opened.error() << "\n";
        std::exit(2);
    }
    return std::move(opened.value());
}

// Every figure of every property and closed year, as the figures command builds them.
size_t allFigures(const TPortfolioSession& session)
{
    size_t count = 0;
    for (size_t i = 0; i < session.Properties().size(); ++i) {
        const auto figures = pl::cli::PropertyFigures(session.Key(i), *session.Properties()[i], {});
        count += figures.Budget.size() + figures.Actual.size();
        for (const auto& year : figures.History)
            count += year.Budget.size() + year.Actual.size();
    }
    return count;
}

// A scratch copy of the file for the benchmarks that write.
std::string scratchCopy(const std::string& fileName, const std::string& tag)
{
    const fs::path target = fs::temp_directory_path() / ("proplens-bench-" + tag + ".xml");
    fs::copy_file(fileName, target, fs::copy_options::overwrite_existing);
    return target.string();
}

void registerFor(const std::string& size, const std::string& fileName, const std::string& xmllint)
{
    const auto named = [&](const char* what) { return std::string(what) + "/" + size; };
    const bool large = size == "large";
    const auto tune = [large](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->UseRealTime();
        if (large)
            b->Repetitions(5)->ReportAggregatesOnly(true)->Iterations(1);
    };

    // Each load is preceded by one that is not timed: the first load of a process
    // grows the heap from nothing, which would otherwise fall on whichever of the two
    // runs first.
    tune(benchmark::RegisterBenchmark(named("Load").c_str(), [fileName](benchmark::State& state) {
        openOrDie(fileName);
        for (auto _ : state)
            benchmark::DoNotOptimize(openOrDie(fileName));
    }));
    tune(benchmark::RegisterBenchmark(named("BareLoadWalk").c_str(), [fileName](benchmark::State& state) {
        pl::bench::BareLoadAndWalk(fileName);
        for (auto _ : state)
            benchmark::DoNotOptimize(pl::bench::BareLoadAndWalk(fileName));
    }));
    tune(benchmark::RegisterBenchmark(named("Figures").c_str(), [fileName](benchmark::State& state) {
        const auto session = openOrDie(fileName);
        for (auto _ : state)
            benchmark::DoNotOptimize(allFigures(*session));
    }));
    tune(benchmark::RegisterBenchmark(named("CliFigures").c_str(), [fileName](benchmark::State& state) {
        for (auto _ : state) {
            if (pl::bench::RunQuietly(PL_CLI_PATH, { "figures", fileName }) != 0)
                state.SkipWithError("proplens-cli figures failed");
        }
    }));
    tune(benchmark::RegisterBenchmark(named("XmllintNoout").c_str(), [fileName, xmllint](benchmark::State& state) {
        for (auto _ : state) {
            if (xmllint.empty() || pl::bench::RunQuietly(xmllint, { "--noout", fileName }) != 0)
                state.SkipWithError("xmllint --noout failed (is libxml2-utils installed?)");
        }
    }));
    tune(benchmark::RegisterBenchmark(named("FullSave").c_str(), [fileName, size](benchmark::State& state) {
        const auto session = openOrDie(scratchCopy(fileName, "save-" + size));
        for (auto _ : state) {
            if (!session->Save())
                state.SkipWithError("the full save failed");
        }
    }));
    // The yardsticks of the full save: the same file saved by a bare program, without
    // and with a ".bak" copy of the previous file.
    using TBareSave = bool (*)(const pugi::xml_document&, const std::string&);
    const auto bareSave = [&](const char* what, const std::string& tag, TBareSave save) {
        tune(benchmark::RegisterBenchmark(named(what).c_str(), [fileName, tag, save](benchmark::State& state) {
            pugi::xml_document doc;
            doc.load_file(fileName.c_str());
            const std::string target = scratchCopy(fileName, tag);
            for (auto _ : state) {
                if (!save(doc, target))
                    state.SkipWithError("the bare save failed");
            }
        }));
    };
    bareSave("BareSafeSave", "bare-" + size, pl::bench::BareSafeSave);
    bareSave("BareSafeSaveKeepingBackup", "bare-backup-" + size, pl::bench::BareSafeSaveKeepingBackup);
    // The targets' ratios, measured in turns (see runInTurns).
    constexpr int kPairs = 11;
    benchmark::RegisterBenchmark(named("LoadInTurns").c_str(),
        [fileName](benchmark::State& state) {
            runInTurns(
                state, kPairs, [&] { return openOrDie(fileName) != nullptr; },
                [&] { return pl::bench::BareLoadAndWalk(fileName) != 0; });
        })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(named("SaveInTurns").c_str(),
        [fileName, size](benchmark::State& state) {
            const auto session = openOrDie(scratchCopy(fileName, "turns-save-" + size));
            pugi::xml_document doc;
            doc.load_file(fileName.c_str());
            const std::string bareTarget = scratchCopy(fileName, "turns-bare-" + size);
            runInTurns(
                state, kPairs, [&] { return static_cast<bool>(session->Save()); },
                [&] { return pl::bench::BareSafeSave(doc, bareTarget); });
        })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(named("PeakMemory").c_str(),
        [fileName, size](benchmark::State& state) {
            const std::string out = (fs::temp_directory_path() / ("proplens-bench-peak-" + size)).string();
            const auto peakOf = [&](const char* mode) {
                fs::remove(out);
                if (pl::bench::RunQuietly("/proc/self/exe", { mode, fileName, out }) != 0)
                    return 0.0;
                std::ifstream in(out);
                double bytes = 0;
                in >> bytes;
                return bytes;
            };
            double product = 0;
            double bare = 0;
            for (auto _ : state) {
                product = peakOf("--peak-load");
                bare = peakOf("--peak-bare");
                if (product <= 0 || bare <= 0)
                    state.SkipWithError("the measured child failed");
            }
            state.counters["peak_bytes"] = product;
            state.counters["bare_peak_bytes"] = bare;
            state.counters["file_bytes"] = static_cast<double>(fs::file_size(fileName));
        })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char* argv[])
{
    // The children of the peak-memory benchmark: load once, write the peak to OUT.
    if (argc == 4 && (std::string(argv[1]) == "--peak-load" || std::string(argv[1]) == "--peak-bare")) {
        const bool product = std::string(argv[1]) == "--peak-load";
        if (product) {
            const auto session = openOrDie(argv[2]);
            if (allFigures(*session) == 0)
                return 1;
        } else if (pl::bench::BareLoadAndWalk(argv[2]) == 0) {
            return 1;
        }
        std::ofstream(argv[3]) << pl::bench::PeakResidentBytes() << "\n";
        return 0;
    }

    auto [files, rest] = pl::bench::SplitBenchArgs(argc, argv);
    if (files.empty()) {
        std::cerr << "Usage: bench_portfolio [--typical FILE] [--large FILE] [benchmark options]\n";
        return 2;
    }
    std::string xmllint = "/usr/bin/xmllint";
    if (!fs::exists(xmllint))
        xmllint.clear();
    for (const auto& [size, fileName] : files)
        registerFor(size, fileName, xmllint);

    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
