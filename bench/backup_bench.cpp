// Backup and restore of a program folder holding the large portfolio and 200 MB of
// pictures and documents, each timed in turns against the outside tool that does the
// same work on the same files in the same run: a backup against "gcab -c -z", a
// restore against "cabextract". bench/run prints the ratios.
#include "core/backup/backup_archive.h"
#include "core/backup/backup_restore.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "in_turns.h"

namespace {

namespace fs = std::filesystem;
using pl::bench::runInTurns;

constexpr int kPairs = 5;

std::string g_portfolio; // --large FILE
fs::path g_work; // --work FOLDER

void writeBytes(const fs::path& file, std::size_t size, std::uint64_t seed, bool text)
{
    fs::create_directories(file.parent_path());
    std::mt19937_64 random(seed);
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        const std::uint64_t word = random();
        for (int b = 0; b < 8; ++b)
            bytes[i + b] = text ? "abcdefgh ijklmnop\n"[(word >> (b * 8)) % 18] : static_cast<char>(word >> (b * 8));
    }
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The program folder, made once: the portfolio in data/, 160 MB of pictures (which do
// not compress) and 40 MB of documents (which do) in per-property folders.
fs::path programFolder()
{
    const fs::path app = g_work / "app";
    if (fs::exists(app / "ready"))
        return app;
    fs::remove_all(app);
    fs::create_directories(app / "conf");
    std::ofstream(app / "conf" / "Config.xml") << "<root/>\n";
    fs::create_directories(app / "data");
    fs::copy_file(g_portfolio, app / "data" / "20240701000000.xml");
    std::uint64_t seed = 1;
    for (int property = 0; property < 40; ++property) {
        const std::string id = "{BENCH-" + std::to_string(property) + "}";
        for (int picture = 0; picture < 8; ++picture)
            writeBytes(app / "images" / id / ("photo" + std::to_string(picture) + ".jpg"), 500000, seed++, false);
        for (int document = 0; document < 2; ++document)
            writeBytes(app / "docs" / id / ("lease" + std::to_string(document) + ".txt"), 500000, seed++, true);
    }
    std::ofstream(app / "ready") << "";
    return app;
}

// The files of the four data folders relative to app, in backup order.
std::vector<std::string> dataFiles(const fs::path& app)
{
    std::vector<std::string> files;
    for (const char* folder : pl::kBackupFolders)
        for (const auto& entry : fs::recursive_directory_iterator(app / folder))
            if (entry.is_regular_file())
                files.push_back(fs::relative(entry.path(), app).string());
    return files;
}

int shell(const std::string& command)
{
    return std::system(command.c_str());
}

std::string quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

void BackupInTurns(benchmark::State& state)
{
    const fs::path app = programFolder();
    const fs::path backups = g_work / "backups";
    const fs::path listFile = g_work / "files.txt";
    {
        std::ofstream list(listFile);
        for (const std::string& file : dataFiles(app))
            list << quoted(file) << " ";
    }
    const auto product = [&] {
        fs::remove_all(backups);
        const auto made = pl::CreateBackup(app.string(), backups.string(), pl::nowLocal());
        if (!made)
            std::cerr << made.error() << "\n";
        return made.ok();
    };
    const auto baseline = [&] {
        fs::remove(g_work / "gcab.cab");
        return shell("cd " + quoted(app) + " && xargs gcab -c -z " + quoted(g_work / "gcab.cab") + " < "
                   + quoted(listFile))
            == 0;
    };
    runInTurns(state, kPairs, product, baseline);
}

void RestoreInTurns(benchmark::State& state)
{
    const fs::path app = programFolder();
    const fs::path backups = g_work / "restore-source";
    fs::remove_all(backups);
    const auto made = pl::CreateBackup(app.string(), backups.string(), pl::nowLocal());
    if (!made) {
        state.SkipWithError(made.error().c_str());
        return;
    }
    // The restore works on a program folder of its own, so the source stays as made.
    const fs::path target = g_work / "restore-app";
    fs::remove_all(target);
    fs::create_directories(target);
    const fs::path extracted = g_work / "cabextract";
    const auto product = [&] {
        const pl::Status restored = pl::RestoreBackup(target.string(), made.value().archive);
        if (!restored)
            std::cerr << restored.error() << "\n";
        return restored.ok();
    };
    const auto baseline = [&] {
        fs::remove_all(extracted);
        return shell("cabextract -q -d " + quoted(extracted) + " " + quoted(fs::path(made.value().archive))) == 0;
    };
    runInTurns(state, kPairs, product, baseline);
}

} // namespace

BENCHMARK(BackupInTurns)->Name("BackupInTurns/large")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RestoreInTurns)->Name("RestoreInTurns/large")->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--large" && i + 1 < argc)
            g_portfolio = argv[++i];
        else if (arg == "--work" && i + 1 < argc)
            g_work = fs::absolute(argv[++i]);
        else
            rest.push_back(argv[i]);
    }
    if (g_portfolio.empty() || g_work.empty()) {
        std::cerr << "usage: bench_backup --large PORTFOLIO --work FOLDER [benchmark options]\n";
        return 2;
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
