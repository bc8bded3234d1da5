#pragma once

#include "core/platform/progress.h"
#include "core/reports/history_report.h"
#include "core/reports/report_document.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pl {

class TCalculatorData;
class TCurrencyManager;
class TPortfolioManager;

// The five printed reports as data: each builder takes a snapshot of the figures into
// a TReport, so the preview, the exports and the command line lay out the same rows and
// nothing refers back to the property or portfolio once the builder returns.

// "Proplens: Property Details Report": the property's block (title, address, tenant,
// entity, the six dates, the agents and financiers, notes) on one page, with the first
// picture of imagesFolder (the property's ImagesFolder()); with the gallery, a second
// page "Images" with every picture of the folder in name order. Files that are not
// pictures are left out.
TReport PropertyDetailsReport(
    const TCalculatorData& property, const std::filesystem::path& imagesFolder, bool withGallery);

// "Proplens: Budget Report": one page per year of years (as HistoryEntries lists them,
// the caller's choice), each with the property header and the year's budget figures.
// Amounts as entered show the base symbol; the profitability, break-even and risk-free
// return amounts are converted and divided into display.Summary.PeriodsPerYear (a
// period that is not one of the six counts as 1), the gross equity is converted only.
// progress hears of each year; when it says stop, the pages built so far are returned.
TReport BudgetReport(const TCalculatorData& property, const std::vector<THistoryEntry>& years,
    const THistoryDisplay& display, const TProgress& progress = {});

// "Proplens: Actuals Report": per year a page of the year's actual figures and a page of
// its journal by item type (every type with its total, the items of every type whose
// total is not zero). The risk-free return printed is the one the danger money
// multiple is judged against. Progress as for BudgetReport.
TReport ActualsReport(const TCalculatorData& property, const std::vector<THistoryEntry>& years,
    const THistoryDisplay& display, const TProgress& progress = {});

// "Proplens: Performance Report" (landscape): the property block, then one budget row
// (when includeBudget) and one actual row (when includeActuals) per year, "Current"
// first and then the closed years from the last to the first, the rows of the History
// page's performance (each year's money divided into that year's display periods);
// then a landscape page "Charts" with the property's charts (PropertyCharts), unless
// none of them has anything to draw.
TReport PerformanceReport(
    const TCalculatorData& property, bool includeBudget, bool includeActuals, const THistoryDisplay& display);

// "Proplens: Portfolio Summary Report": with the total and two or more chosen
// portfolios, first a page "Summary Total for All" adding them; then a page "Summary
// Total for " + title per chosen portfolio (portfolioIDs, in the portfolio manager's
// order). Amounts are converted into the currency of displayCurrencyID (its symbol is
// shown); display gives the period, cents, separators and figure options. IDs of no
// open portfolio are left out. The rows are the Home tab's master summary rows, so each
// label shows the same value.
TReport PortfolioSummaryReport(const TPortfolioManager& portfolios, const TCurrencyManager& currencies,
    const std::vector<std::string>& portfolioIDs, bool withTotal, const std::string& displayCurrencyID,
    const TSummaryDisplay& display, const TProgress& progress = {});

} // namespace pl
