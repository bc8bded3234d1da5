// proplens-cli tax-year: the rental schedule of a tax year, per property and in all.
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/portfolio_session.h"
#include "cli/rollover_args.h"
#include "cli/tax_time_support.h"
#include "core/platform/atomic_file.h"
#include "core/reports/tax_time_report.h"
#include "core/reports/workbook_writer.h"

namespace pl::cli {

const char* const TaxYearHelp = "Usage: proplens-cli tax-year DATAFILE --year YYYY/YYYY [--key KEY]\n"
                                "           [--format json|csv|xlsx] [--out OUT] [--tax-settings FILE] [--today DATE]\n"
                                "\n"
                                "The rental schedule of the tax year for every property of the portfolio file\n"
                                "DATAFILE (or the one stored under KEY): the year's journal (the history year\n"
                                "closed at the tax year's end, else the current journal while no history year\n"
                                "comes after the year's start, else the items dated within the year) summed into\n"
                                "the categories the tax settings map each journal type to; borrowing expenses\n"
                                "above the threshold spread over the settings' years or the main loan's shorter\n"
                                "term; capital allowances and capital works from the depreciation schedule when\n"
                                "the property has one; the income, deductions and net rent in full and in the\n"
                                "owner's share, and the owner's total over the properties.\n"
                                "\n"
                                "  --year YYYY/YYYY     the tax year (YYYY alone for a year starting in January)\n"
                                "  --format F           json (default), csv or xlsx (the printed table)\n"
                                "  --out OUT            write to OUT instead of stdout (required for xlsx)\n"
                                "  --tax-settings FILE  the tax settings (default: conf/TaxTime.xml of the program\n"
                                "                       folder holding DATAFILE, else the shipped settings)\n"
                                "  --today DATE         the day taken as today (yyyy-mm-dd; default today)\n"
                                "\n"
                                "Output (json): {\"year\", \"start\", \"end\", \"properties\": [{\"key\", \"title\",\n"
                                "\"source\", \"ownerShare\", \"lines\": [{\"category\", \"kind\", \"amount\",\n"
                                "\"ownerAmount\"}], \"income\", \"deductions\", \"net\", \"ownerIncome\",\n"
                                "\"ownerDeductions\", \"ownerNet\", \"borrowingIncurred\", \"borrowingSpread\",\n"
                                "\"depreciationFromSchedule\", \"notes\"}], \"total\": {the same, without key}}.\n"
                                "Amounts are strings with four decimals and \".\". Nothing is written but OUT.\n"
                                "\n"
                                "Exit status: 0 on success; 1 when OUT cannot be written; 2 when the arguments\n"
                                "are wrong, the year or a date cannot be read, a file cannot be read or holds no\n"
                                "property KEY, or the tax settings cannot be used.\n";

TCommandResult RunTaxYear(const std::vector<std::string>& args)
{
    const auto fail = [](const std::string& text) { return TCommandResult::badInput(commandError("tax-year", text)); };
    TArgs parsed({}, { "--year", "--key", "--format", "--out", "--tax-settings", "--today" });
    if (auto problem = parsed.parse(args))
        return fail(*problem + " (see proplens-cli tax-year --help)");
    if (parsed.helpRequested())
        return TCommandResult::ok(TaxYearHelp);
    if (parsed.positional().size() != 1)
        return fail("expected DATAFILE (see proplens-cli tax-year --help)");
    const std::string& fileName = parsed.positional()[0];
    const auto yearText = parsed.value("--year");
    if (!yearText)
        return fail("--year YYYY/YYYY is required");
    const std::string format = parsed.value("--format").value_or("json");
    if (format != "json" && format != "csv" && format != "xlsx")
        return fail("--format must be json, csv or xlsx, not \"" + format + "\"");
    const auto out = parsed.value("--out");
    if (format == "xlsx" && !out)
        return fail("--format xlsx needs --out OUT");
    TDate today = todayLocal();
    if (const auto text = parsed.value("--today")) {
        const auto date = parseIsoDate(*text);
        if (!date)
            return fail("--today must be a date yyyy-mm-dd, not \"" + *text + "\"");
        today = *date;
    }

    const Result<TTaxSettings> settings = TaxSettingsFor(parsed, fileName);
    if (!settings)
        return fail(settings.error());
    const Result<TTaxYear> year = ParseTaxYear(*yearText, settings.value().YearStartMonth);
    if (!year)
        return fail(year.error());
    auto opened = TPortfolioSession::Open(fileName);
    if (!opened)
        return fail(opened.error());
    const TPortfolioSession& session = *opened.value();
    const auto key = parsed.value("--key");
    if (key && !session.Find(*key))
        return fail("\"" + fileName + "\" holds no property \"" + *key + "\"");

    std::vector<TRentalSchedule> schedules;
    std::vector<TJsonObject> properties;
    for (size_t i = 0; i < session.Properties().size(); ++i) {
        if (key && session.Key(i) != *key)
            continue;
        schedules.push_back(BuildRentalSchedule(*session.Properties()[i], settings.value(), year.value(), today));
        properties.push_back(RentalScheduleJson(schedules.back(), TJsonObject().text("key", session.Key(i))));
    }
    const TRentalSchedule total = TotalRentalSchedules(schedules, settings.value(), year.value());

    if (format == "xlsx") {
        const TReportTable table = RentalScheduleTable(schedules, total);
        const std::string error
            = WriteWorkbook(*out, { { SheetNames({ { "Rental schedule " + year.value().Title, "" } })[0], &table } });
        return error.empty()
            ? TCommandResult::ok({})
            : TCommandResult::failed(commandError("tax-year", "cannot write \"" + *out + "\": " + error));
    }
    std::string text;
    if (format == "csv") {
        text = ReportTableCsv(RentalScheduleTable(schedules, total));
    } else {
        TJsonObject json;
        json.text("year", year.value().Title)
            .text("start", isoDateTime(year.value().Start, false))
            .text("end", isoDateTime(year.value().Last, false))
            .objects("properties", properties)
            .object("total", RentalScheduleJson(total));
        text = json.str() + "\n";
    }
    if (!out)
        return TCommandResult::ok(text);
    const Status written = writeFileAtomic(*out, text);
    return written
        ? TCommandResult::ok({})
        : TCommandResult::failed(commandError("tax-year", "cannot write \"" + *out + "\": " + written.error()));
}

} // namespace pl::cli
