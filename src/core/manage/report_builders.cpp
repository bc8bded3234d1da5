#include "core/manage/report_builders.h"

namespace pl {

TReport PropertyDetailsReport(const TCalculatorData&, const std::filesystem::path&, bool)
{
    return {};
}

TReport BudgetReport(const TCalculatorData&, const std::vector<THistoryEntry>&, const THistoryDisplay&, const TProgress&)
{
    return {};
}

TReport ActualsReport(const TCalculatorData&, const std::vector<THistoryEntry>&, const THistoryDisplay&, const TProgress&)
{
    return {};
}

TReport PerformanceReport(const TCalculatorData&, bool, bool, const THistoryDisplay&)
{
    return {};
}

TReport PortfolioSummaryReport(const TPortfolioManager&, const TCurrencyManager&, const std::vector<std::string>&,
    bool, const std::string&, const TSummaryDisplay&, const TProgress&)
{
    return {};
}

} // namespace pl
