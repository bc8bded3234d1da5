#pragma once

#include "core/calc/projection.h"
#include "core/calc/projection_stress.h"
#include "core/calc/projection_tax.h"
#include "core/reports/budget_summary.h"
#include "core/reports/chart_data.h"
#include "core/reports/history_report.h"

#include <string>
#include <vector>

namespace pl {

class TCalculatorData;
class TCalculatorTableManager;

// What the projection's sale is taxed by: the tax settings, the owner's other taxable
// income in the year of the sale and the income tax of a tax year.
struct TProjectionTaxContext {
    TTaxSettings Settings;
    Currency OtherIncome;
    TTaxOfYear TaxOfYear;
};

// The income tax of a tax year by the table IncomeTaxTableForYear picks below the level
// at levelPath; tables must outlive the function.
TTaxOfYear IncomeTaxOfYear(TCalculatorTableManager& tables, const std::string& levelPath);

// The Projection page of a property as data: what the screen's grids show, what is
// printed and what the workbook holds. Flows of a year (receipts, payments, net cash
// flow, principal, net profit) are converted to the display currency and divided into
// display periods with one rounding; standing amounts (values, balances, equity, the
// cash invested, the exit, the net present value) are converted but not divided.
struct TProjectionReport {
    TProjectionSettings Settings;
    TReportTable Assumptions;
    TReportTable Years;
    TReportTable Return;
    TReportTable Stress;
    TChartData Chart;
    // The projection's notes on stored loan values it had to read its own way.
    std::vector<std::string> Notes;
};

// The assumptions in effect: hold years and the five rates, each marked "(default)"
// where the property leaves it empty.
TReportTable ProjectionAssumptionsTable(
    const TProjectionAssumptions& stored, const TProjectionSettings& settings, const TSummaryDisplay& display);

// A title row, a header row and one row per year: receipts, payments, net cash flow,
// principal, net profit, market value, loan and equity balances, equity, LVR, cash
// invested and the three risk tests ("PASS" or a red "FAIL", blank where a test does not
// apply).
TReportTable ProjectionYearsTable(const TProjection& projection, const TSummaryDisplay& display);

// The sale at the end of the hold and the return of the whole hold: sale price, selling
// costs, loans repaid, net proceeds, IRR ("none" or "not unique" where there is no single
// rate), NPV, the first cash-flow-positive year and the payback year ("never"). Given
// the sale after tax, the capital gains tax and the net proceeds after it follow the net
// proceeds and the IRR after tax follows the IRR ("unknown" where the tax could not be
// worked out).
TReportTable ProjectionReturnTable(const TProjection& projection, const TSummaryDisplay& display,
    const Result<TProjectionAfterTax>* afterTax = nullptr);

// One row per stress case: IRR, NPV, the worst year's net cash flow with its year and
// the first failing risk test ("none").
TReportTable ProjectionStressTable(const std::vector<TStressRow>& rows, const TSummaryDisplay& display);

// Equity, the loans owed and the cumulative cash flow (the cash needed at purchase out,
// then each year's net cash flow; the sale not counted) at the end of each year, as
// lines, converted to the display currency and never divided.
TChartData ProjectionChart(const TProjection& projection, const TSummaryDisplay& display);

// The whole page for the property's budget and stored assumptions. With a tax context
// the exit shows the sale after capital gains tax, and why not in the notes when the
// tax cannot be worked out.
TProjectionReport ProjectionReport(
    const TCalculatorData& property, const TSummaryDisplay& display, const TProjectionTaxContext* tax = nullptr);

// The tables of the printed page, in order: the assumptions, the exit and return, the
// years in two tables that fit a portrait page (the cash flows, LVR and risk tests; then
// the balances), and the stress test. The years' cells are those of the screen's table.
std::vector<TReportTable> ProjectionPrintTables(const TProjectionReport& report);

// Writes the page's four tables to an .xlsx file, one sheet each ("Assumptions",
// "Projection", "Exit and Return", "Stress Test"). Empty on success, else the reason.
std::string SaveProjectionWorkbook(const std::string& path, const TProjectionReport& report);

} // namespace pl
