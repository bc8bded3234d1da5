#pragma once

#include "support/program_folder.h"

#include <string>

namespace pl::test {

// Portfolio IDs of the master summary fixture.
inline const std::string kHousesID = "{5A000000-0000-4000-8000-000000000001}";
inline const std::string kFlatsID = "{5A000000-0000-4000-8000-000000000002}";

// Two portfolios with round figures for the master summary, and the currency list.
// "Houses" (portfolio file 20200101000000.xml, default currency): "Villa"
// (evaluating, price 100,000, rent 300 a week, council rates 20,800: a loss), "Unit 4" (own,
// 200,000, 400 a week, council rates 5,200, depreciation 1,040), "Shed" (sold,
// 50,000, 100 a week). "Flats" (20200101000001.xml, base currency "EU" of rate 2):
// "Flat 1" (own, 300,000, 500 a week, council rates 10,400), half of that in the
// default currency. Property IDs are "villa", "unit4", "shed" and "flat1".
void writeSummaryFixture(const ProgramFolder& folder);

} // namespace pl::test
