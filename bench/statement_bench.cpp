// Importing a 20,000-line CSV statement into the large portfolio, matching included:
// read whole, proposed by the rules, checked for duplicates and added to the journals,
// timed in turns with a plain CSV split of the same file (read it, split each line at
// the commas).
#include "cli/portfolio_session.h"
#include "core/model/calculator_data.h"
#include "core/statements/csv_reader.h"
#include "core/statements/statement_import.h"
#include "core/statements/statement_text.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "bench_args.h"
#include "in_turns.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLines = 20000;

// What the banks' lines say, each with a rule of the user's, and lines no rule matches.
const char* const kPayees[] = { "HARBOUR REALTY RENT", "CITY COUNCIL RATES", "HOME LOAN INTEREST", "STRATA LEVY",
    "LANDLORD INSURANCE", "WATER CORP", "PLUMBER CALLOUT", "LAND TAX OFFICE", "COFFEE CLUB", "SUPERMARKET" };
const pl::TJournalItemType kTypes[] = { 321, 905, 802, 904, 908, 906, 909, 907 };

// A seeded statement of kLines lines for the properties: date, description (a payee
// and the property's number), debit, credit.
std::string makeStatement(size_t properties, uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::string text = "Date,Description,Debit,Credit\n";
    for (int k = 0; k < kLines; ++k) {
        const size_t payee = random() % std::size(kPayees);
        const size_t property = random() % std::max<size_t>(properties, 1);
        const auto cents = static_cast<long>(random() % 500000 + 1);
        const std::string amount = std::to_string(cents / 100) + "." + std::to_string(100 + cents % 100).substr(1);
        text += std::to_string(1 + k % 28) + "/" + std::to_string(1 + (k / 28) % 12) + "/2026,";
        text += std::string(kPayees[payee]) + " REF " + std::to_string(property) + ",";
        text += payee == 0 ? "," + amount : amount + ",";
        text += "\n";
    }
    return text;
}

// A rule per payee with a rule, for the first properties (the user's own rules are a
// few dozen, whatever the size of the portfolio).
std::vector<pl::TStatementRule> makeRules(const std::vector<pl::TCalculatorData*>& properties)
{
    std::vector<pl::TStatementRule> rules;
    for (size_t property = 0; property < std::min<size_t>(properties.size(), 5); ++property)
        for (size_t payee = 0; payee < std::size(kTypes); ++payee)
            rules.push_back({ std::string(kPayees[payee]) + " REF " + std::to_string(property) + "", "", "",
                payee == 0 ? pl::TRuleSign::In : pl::TRuleSign::Out, properties[property]->Title(), kTypes[payee] });
    return rules;
}

size_t plainSplit(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    std::string line;
    size_t fields = 0;
    std::vector<std::string> parts;
    while (std::getline(in, line)) {
        parts.clear();
        size_t start = 0;
        for (size_t at = line.find(','); at != std::string::npos; at = line.find(',', start)) {
            parts.push_back(line.substr(start, at - start));
            start = at + 1;
        }
        parts.push_back(line.substr(start));
        fields += parts.size();
    }
    return fields;
}

void registerFor(const std::string& size, const std::string& portfolioFile)
{
    benchmark::RegisterBenchmark(("StatementImportInTurns/" + size).c_str(),
        [portfolioFile, size](benchmark::State& state) {
            auto opened = pl::cli::TPortfolioSession::Open(portfolioFile);
            if (!opened) {
                state.SkipWithError(opened.error().c_str());
                return;
            }
            std::vector<pl::TCalculatorData*> properties;
            for (const auto& property : opened.value()->Properties())
                properties.push_back(property.get());
            const std::string statementFile
                = (fs::temp_directory_path() / ("proplens-bench-statement-" + size + ".csv")).string();
            std::ofstream(statementFile, std::ios::binary) << makeStatement(properties.size(), 20240701);
            auto rules = pl::TStatementRules::Make(makeRules(properties));
            if (!rules) {
                state.SkipWithError(rules.error().c_str());
                return;
            }
            pl::TCsvMapping mapping;
            mapping.AmountColumn = 0;
            mapping.DebitColumn = 3;
            mapping.CreditColumn = 4;
            size_t imported = 0;
            pl::bench::runInTurns(
                state, 11,
                [&] {
                    const auto text = pl::ReadStatementFile(statementFile);
                    if (!text)
                        return false;
                    const auto statement = pl::ReadCsv(text.value(), mapping);
                    if (!statement || statement.value().Lines.size() != kLines)
                        return false;
                    pl::TImportedLines record;
                    const auto review = pl::ReviewStatement(statement.value(), rules.value(), record);
                    const auto applied = pl::ApplyStatementLines(review, properties, record);
                    imported = applied ? static_cast<size_t>(applied.value().Items) : 0;
                    return applied && imported > 0;
                },
                [&] { return plainSplit(statementFile) > 0; });
            state.counters["imported_items"] = static_cast<double>(imported);
            fs::remove(statementFile);
        })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char* argv[])
{
    auto [files, rest] = pl::bench::SplitBenchArgs(argc, argv);
    if (files.empty()) {
        std::cerr << "Usage: bench_statement [--typical FILE] [--large FILE] [benchmark options]\n";
        return 2;
    }
    for (const auto& [size, fileName] : files)
        registerFor(size, fileName);
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
