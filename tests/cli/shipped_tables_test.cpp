// The tax and duty tables shipped in data/conf/Tables.xml give the published figures.
#include <gtest/gtest.h>

#include "cli_runner.h"

namespace pl::test {
namespace {

const std::string kShippedTables = std::string(PL_SHIPPED_DIR) + "/conf/Tables.xml";
const std::string kAustralia = "/Calculators/Australia/";

struct Case {
    std::string table;
    std::string amount;
    std::string duty;
};

void expectFigures(const std::vector<Case>& cases)
{
    for (const auto& c : cases) {
        const TCliRun run = runCli({ "duty", kShippedTables, kAustralia + c.table, c.amount });
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        EXPECT_EQ(run.Out, c.duty + "\n") << c.table << " " << c.amount;
    }
}

TEST(ShippedTables, IncomeTaxFollowsTheResidentRates)
{
    const std::string y2027 = "Income Tax/National/Resident 2026-27 (ATO)";
    const std::string y2026 = "Income Tax/National/Resident 2025-26 (ATO)";
    expectFigures({
        { y2027, "18200", "0.00" }, // the tax-free threshold is inclusive
        { y2027, "30000", "1770.00" }, // 15 % of the excess over 18,200
        { y2027, "45000", "4020.00" },
        { y2027, "100000", "20520.00" }, // 4,020 + 30 % of 55,000
        { y2027, "135000", "31020.00" },
        { y2027, "190000", "51370.00" },
        { y2027, "250000", "78370.00" }, // 51,370 + 45 % of 60,000
        { y2026, "45000", "4288.00" },
        { y2026, "135000", "31288.00" },
        { y2026, "190000", "51638.00" },
    });
}

TEST(ShippedTables, StampDutyFollowsTheStatesGeneralRates)
{
    const std::string nsw = "Stamp Duty/NSW/Residential from 1 Jul 2025 (Revenue NSW)";
    const std::string vic = "Stamp Duty/VIC/Residential from 1 Jul 2021 (SRO Victoria)";
    const std::string qld = "Stamp Duty/QLD/Residential, current Dec 2025 (QRO)";
    expectFigures({
        { nsw, "10000", "125.00" }, // the first band charges the whole value
        { nsw, "500000", "16912.00" }, // 11,152 + 4.50 per 100 over 372,000
        { nsw, "1000000", "39412.00" },
        { nsw, "2000000", "92012.00" }, // 50,212 + 5.50 per 100 over 1,240,000
        { vic, "20000", "280.00" },
        { vic, "500000", "25070.00" }, // 2,870 + 6 % over 130,000
        { vic, "1000000", "55000.00" }, // 5.5 % of the whole value above 960,000
        { vic, "2000000", "110000.00" },
        { vic, "3000000", "175000.00" }, // 110,000 + 6.5 % over 2,000,000
        { qld, "5000", "0.00" },
        { qld, "365400", "11214.00" }, // the publisher's own worked example
        { qld, "500000", "15925.00" },
        { qld, "1000000", "38025.00" },
    });
}

TEST(ShippedTables, NswLandTaxStartsAboveTheGeneralThreshold)
{
    const std::string nsw = "Land Tax/NSW/General 2026 land tax year (Revenue NSW)";
    expectFigures({
        { nsw, "1075000", "0.00" },
        { nsw, "1500000", "6900.00" }, // 100 + 1.6 % over 1,075,000
        { nsw, "6571000", "88036.00" },
        { nsw, "8000000", "116616.00" }, // 88,036 + 2 % over the premium threshold
    });
}

} // namespace
} // namespace pl::test
