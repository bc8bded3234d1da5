#include "cli/tax_time_support.h"

#include "cli/rollover_args.h"
#include "core/store/tax_settings_dao.h"

#include <filesystem>
#include <vector>

namespace pl::cli {

namespace {

std::filesystem::path confBeside(const std::string& dataFile, const char* name)
{
    return std::filesystem::absolute(dataFile).parent_path().parent_path() / "conf" / name;
}

TJsonObject& dateJson(TJsonObject& out, std::string_view name, TDate date)
{
    return date == 0 ? out.null(name) : out.text(name, isoDateTime(date, false));
}

std::string kindText(TTaxLineKind kind)
{
    return kind == TTaxLineKind::Income ? "income" : "deduction";
}

} // namespace

Result<TTaxSettings> TaxSettingsFor(const TArgs& parsed, const std::string& dataFile)
{
    std::string file;
    if (const auto named = parsed.value("--tax-settings")) {
        if (auto problem = checkInputFile(*named))
            return Result<TTaxSettings>::failure(*problem);
        file = *named;
    } else {
        std::error_code error;
        const std::filesystem::path beside = confBeside(dataFile, "TaxTime.xml");
        if (!std::filesystem::is_regular_file(beside, error))
            return DefaultTaxSettings();
        file = beside.string();
    }
    const TTaxSettingsDAO store(file);
    if (!store.OpenStatus())
        return Result<TTaxSettings>::failure(store.OpenStatus().error());
    return store.ReadTaxSettings();
}

Result<std::string> TablesFileFor(const TArgs& parsed, const std::string& dataFile)
{
    if (const auto named = parsed.value("--tables"))
        return *named;
    std::error_code error;
    const std::filesystem::path beside = confBeside(dataFile, "Tables.xml");
    if (!std::filesystem::is_regular_file(beside, error))
        return Result<std::string>::failure(
            "no tax tables beside \"" + dataFile + "\" (" + beside.string() + "): give --tables FILE");
    return beside.string();
}

TJsonObject RentalScheduleJson(const TRentalSchedule& s, TJsonObject out)
{
    std::vector<TJsonObject> lines;
    for (const TScheduleLine& line : s.Lines)
        lines.push_back(TJsonObject()
                            .text("category", line.Category)
                            .text("kind", kindText(line.Kind))
                            .amount("amount", line.Amount)
                            .amount("ownerAmount", line.OwnerAmount));
    out.text("title", s.Title)
        .text("source", s.Source)
        .amount("ownerShare", s.OwnerShare)
        .objects("lines", lines)
        .amount("income", s.Income)
        .amount("deductions", s.Deductions)
        .amount("net", s.Net)
        .amount("ownerIncome", s.OwnerIncome)
        .amount("ownerDeductions", s.OwnerDeductions)
        .amount("ownerNet", s.OwnerNet)
        .amount("borrowingIncurred", s.BorrowingIncurred)
        .boolean("borrowingSpread", s.BorrowingSpread)
        .boolean("depreciationFromSchedule", s.DepreciationFromSchedule)
        .texts("notes", s.Notes);
    return out;
}

TJsonObject DepreciationJson(const TDepreciationSchedule& schedule, TJsonObject out)
{
    std::vector<TJsonObject> years;
    for (const TDepreciationYear& year : schedule.Years) {
        std::vector<TJsonObject> lines;
        for (const TDepreciationLine& line : year.Lines)
            lines.push_back(TJsonObject()
                                .text("description", line.Description)
                                .text("kind", DepreciationKindText(line.Kind))
                                .number("index", static_cast<int64_t>(line.Index))
                                .amount("cost", line.Cost)
                                .amount("rate", line.Rate)
                                .number("daysHeld", line.DaysHeld)
                                .amount("opening", line.Opening)
                                .amount("deduction", line.Deduction)
                                .amount("closing", line.Closing)
                                .text("note", line.Note));
        years.push_back(TJsonObject()
                            .text("year", year.Year.Title)
                            .objects("lines", lines)
                            .amount("plant", year.Plant)
                            .amount("capitalWorks", year.CapitalWorks)
                            .amount("total", year.Total));
    }
    std::vector<TJsonObject> remaining;
    if (!schedule.Years.empty())
        for (const TDepreciationLine& line : schedule.Years.back().Lines)
            remaining.push_back(TJsonObject()
                                    .text("description", line.Description)
                                    .text("kind", DepreciationKindText(line.Kind))
                                    .amount("cost", line.Cost)
                                    .amount("claimed", line.Cost - line.Closing)
                                    .amount("remaining", line.Closing));
    out.objects("years", years)
        .objects("remaining", remaining)
        .amount("capitalWorksClaimed", schedule.CapitalWorksClaimed)
        .amount("plantClaimed", schedule.PlantClaimed)
        .texts("notes", schedule.Notes);
    return out;
}

TJsonObject CapitalGainJson(const TCapitalGain& g, TJsonObject out)
{
    std::vector<TJsonObject> lines;
    for (const TCostBaseLine& line : g.CostBaseLines)
        lines.push_back(TJsonObject().text("label", line.Label).amount("amount", line.Amount));
    dateJson(out, "acquired", g.Acquired);
    dateJson(out, "saleDate", g.SaleDate)
        .number("monthsHeld", g.MonthsHeld)
        .boolean("discounted", g.Discounted)
        .objects("costBaseLines", lines)
        .amount("costBase", g.CostBase)
        .amount("capitalWorksClaimed", g.CapitalWorksClaimed)
        .amount("reducedCostBase", g.ReducedCostBase)
        .amount("salePrice", g.SalePrice)
        .amount("saleCosts", g.SaleCosts)
        .amount("gain", g.Gain)
        .amount("ownerShare", g.OwnerShare)
        .amount("ownerGain", g.OwnerGain)
        .amount("capitalLoss", g.CapitalLoss)
        .amount("discount", g.Discount)
        .amount("taxableGain", g.TaxableGain)
        .amount("otherIncome", g.OtherIncome)
        .amount("taxBefore", g.TaxBefore)
        .amount("taxAfter", g.TaxAfter)
        .amount("tax", g.Tax)
        .amount("marginalRate", g.MarginalRate)
        .amount("afterTaxProceeds", g.AfterTaxProceeds)
        .texts("notes", g.Notes);
    return out;
}

} // namespace pl::cli
