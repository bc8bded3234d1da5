// The shipped tax tables reach an installation that has tables of its own through the
// start-up merge: the investor's tables stay as they are and the shipped ones are added.
#include "core/manage/program_session.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace pl {
namespace {

namespace fs = std::filesystem;

TEST(ShippedTablesMerge, AddsTheShippedTablesAndKeepsTheInvestorsOwn)
{
    test::ProgramFolder program;
    fs::create_directories(program.root() + "conf");
    // The investor's own file: a changed NSW table under a name the shipped file also uses.
    fs::copy_file(PL_FIXTURES_DIR "/tables/Tables.xml", program.root() + "conf/Tables.xml");
    fs::copy_file(std::string(PL_SHIPPED_DIR) + "/conf/Tables.xml", program.root() + "conf/Tables.merge");
    test::ScriptedPrompts prompts;
    TProgramSession session(program.root(), prompts);
    ASSERT_TRUE(session.CleanUpAtStart());

    TCalculatorTableManager& tables = session.Tables();
    EXPECT_NE(tables.FindByPath("/Calculators/Australia/Stamp Duty/NSW/Residential"), nullptr);
    EXPECT_NE(tables.FindByPath("/Calculators/Australia/Income Tax/National/Individual"), nullptr);
    for (const char* shipped : { "/Calculators/Australia/Stamp Duty/NSW/Residential from 1 Jul 2025 (Revenue NSW)",
             "/Calculators/Australia/Stamp Duty/VIC/Residential from 1 Jul 2021 (SRO Victoria)",
             "/Calculators/Australia/Income Tax/National/Resident 2026-27 (ATO)",
             "/Calculators/Australia/Land Tax/NSW/General 2026 land tax year (Revenue NSW)" })
        EXPECT_NE(tables.FindByPath(shipped), nullptr) << shipped;
    EXPECT_FALSE(fs::exists(program.root() + "conf/Tables.merge"));
    // The merged tables are kept for the next start.
    EXPECT_NE(test::readFile(program.root() + "conf/Tables.xml").find("SRO Victoria"), std::string::npos);
}

} // namespace
} // namespace pl
