#pragma once

#include "core/calc/capital_gains.h"
#include "core/calc/depreciation.h"
#include "core/calc/rental_schedule.h"
#include "core/reports/report_table.h"

#include <string>
#include <vector>

namespace pl {

// The rental schedule of a tax year as one table: a row per category (income first,
// then the deductions), the income, deductions and net rent, the owner's share and
// the owner's net; a column per property with its full amounts, then, when there are
// properties, "Owner's total" with the sum of the owner's shares. The first row names
// the columns.
TReportTable RentalScheduleTable(const std::vector<TRentalSchedule>& properties, const TRentalSchedule& total);

// A property's depreciation schedule as one table: a row per item and year (year,
// item, kind, cost, rate, days held, opening value, deduction, closing value, note),
// each year closed by its plant and capital works totals.
TReportTable DepreciationTable(const TDepreciationSchedule& schedule, const std::string& title);

// The capital gain of a sale as a two-column table of labels and amounts.
TReportTable CapitalGainTable(const TCapitalGain& gain, const std::string& title);

// The table as comma-separated text: one line per row, money and numbers with two
// decimals and ".", dates dd/mm/yyyy, fields holding a comma, quote or line break
// quoted.
std::string ReportTableCsv(const TReportTable& table);

} // namespace pl
