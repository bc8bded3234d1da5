// proplens-cli charts: the series of a property's or a portfolio's charts.
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/portfolio_session.h"
#include "core/model/calculator_data.h"
#include "core/model/enumerations.h"
#include "core/reports/portfolio_charts.h"
#include "core/reports/property_charts.h"

namespace pl::cli {

// Printed for --help; it also states the output fields chartObjects writes.
const char* const ChartsHelp
    = "Usage: proplens-cli charts FILE [KEY] [--div-mode N]\n"
      "\n"
      "Prints, as one JSON object, the charts of the property stored under KEY (\"P000\",\n"
      "...) in the portfolio file FILE, as its History page's \"Charts\" page draws them\n"
      "in the property's own currency and display period: {\"key\", \"title\", \"charts\"}.\n"
      "Without KEY, the Home tab's charts of the file's properties that are not sold, in\n"
      "the portfolio's currency: {\"charts\"}. Each chart has \"name\", \"title\", \"kind\"\n"
      "(\"bars\", \"lines\" or \"stackedArea\"), \"categoryAxis\", \"valueAxis\",\n"
      "\"categories\", \"empty\" (the sentence shown instead of an empty chart) and\n"
      "\"series\": [{\"name\", \"values\", \"texts\"}]. Values are strings with four decimals.\n"
      "\n"
      "Options:\n"
      "  --div-mode N   periods per year the portfolio's flows are divided into: 52, 26,\n"
      "                 12, 4, 2 or 1 (default 52); a property uses its own period\n"
      "\n"
      "Exit status: 0 on success; 2 when the arguments are wrong, FILE cannot be read or\n"
      "holds no property KEY.\n";

namespace {

// The last return covers a value outside the three listed kinds, which is written as "bars".
const char* kindName(TChartKind kind)
{
    switch (kind) {
    case TChartKind::Bars:
        return "bars";
    case TChartKind::Lines:
        return "lines";
    case TChartKind::StackedArea:
        return "stackedArea";
    }
    return "bars";
}

// Each chart becomes one JSON object; series values are written with four decimals by toString4,
// and series texts and categories go out unchanged.
std::vector<TJsonObject> chartObjects(const std::vector<TChartData>& charts)
{
    std::vector<TJsonObject> result;
    for (const TChartData& chart : charts) {
        std::vector<TJsonObject> series;
        for (const TChartSeries& one : chart.Series) {
            std::vector<std::string> values;
            for (Currency value : one.Values)
                values.push_back(value.toString4());
            series.push_back(TJsonObject().text("name", one.Name).texts("values", values).texts("texts", one.Texts));
        }
        result.push_back(TJsonObject()
                             .text("name", chart.Name)
                             .text("title", chart.Title)
                             .text("kind", kindName(chart.Kind))
                             .text("categoryAxis", chart.CategoryAxis)
                             .text("valueAxis", chart.ValueAxis)
                             .texts("categories", chart.Categories)
                             .text("empty", chart.Empty)
                             .objects("series", series));
    }
    return result;
}

} // namespace

TCommandResult RunCharts(const std::vector<std::string>& args)
{
    const auto fail = [](const std::string& text) { return TCommandResult::badInput(commandError("charts", text)); };
    TArgs parsed({}, { "--div-mode" });
    if (auto problem = parsed.parse(args))
        return fail(*problem + " (see proplens-cli charts --help)");
    if (parsed.helpRequested())
        return TCommandResult::ok(ChartsHelp);
    // One positional gives the portfolio's charts, two give one property's.
    if (parsed.positional().empty() || parsed.positional().size() > 2)
        return fail("expected FILE [KEY] (see proplens-cli charts --help)");
    // --div-mode is checked even when KEY is given, so a bad value fails the property form too,
    // although only the portfolio charts use it.
    const Result<int32_t> periods = divModeOption(parsed, 52);
    if (!periods)
        return fail(periods.error());
    const std::string& fileName = parsed.positional()[0];
    if (parsed.positional().size() == 1) {
        const auto opened = TPortfolioSession::Open(fileName);
        if (!opened)
            return fail(opened.error());
        std::vector<TChartProperty> properties;
        // Sold properties (ptSold) are left out; each other property is paired with a value of one
        // unit, and its pointer stays valid while opened keeps the file loaded.
        for (const auto& property : opened.value()->Properties())
            if (property->PropertyType() != ptSold)
                properties.push_back({ property.get(), Currency::fromUnits(1) });
        // Only the periods per year are set; the rest of the summary display keeps its defaults.
        TSummaryDisplay display;
        display.PeriodsPerYear = periods.value();
        return TCommandResult::ok(
            TJsonObject().objects("charts", chartObjects(PortfolioCharts(properties, display))).str() + "\n");
    }
    const std::string& key = parsed.positional()[1];
    const auto opened = TPropertySession::Open(fileName, key);
    if (!opened)
        return fail(opened.error());
    const TCalculatorData* property = opened.value().Property;
    // The property's charts are built with default options ({}), so they follow the property's own
    // display period.
    return TCommandResult::ok(TJsonObject()
                                  .text("key", key)
                                  .text("title", property->Title())
                                  .objects("charts", chartObjects(PropertyCharts(*property, {})))
                                  .str()
        + "\n");
}

} // namespace pl::cli
