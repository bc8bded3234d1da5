#include "core/calc/depreciation.h"

#include "core/model/calculator_data.h"

#include <algorithm>
#include <cmath>

namespace pl {

namespace {

Currency cents(long double value)
{
    return Currency::round4(value).round2();
}

// One item being followed through the years.
struct TFollowed {
    TDepreciationLine Line;
    TDate From = 0;
    // Prime cost and pool items use their cost, diminishing value its opening value.
    bool PrimeCost = false;
    bool Pool = false;
    Currency Life;
    bool Denied = false;
    Currency Value;
    bool Started = false;
};

} // namespace

const TDepreciationYear* TDepreciationSchedule::Find(int firstYear) const
{
    for (const TDepreciationYear& year : Years)
        if (year.Year.FirstYear == firstYear)
            return &year;
    return nullptr;
}

std::string UsedPlantNote(const TTaxSettings& settings)
{
    return "Previously used plant in a residential property acquired after " + dateToText(settings.UsedPlantCutoff)
        + " gives no decline in value deduction; its cost counts towards the cost base instead.";
}

std::string DepreciationKindText(TDepreciationKind kind)
{
    switch (kind) {
    case TDepreciationKind::CapitalWorks:
        return "Capital works";
    case TDepreciationKind::LowValuePool:
        return "Low-value pool";
    default:
        return "Plant";
    }
}

TDepreciationSchedule BuildDepreciationSchedule(
    const TCalculatorData& property, const TTaxSettings& settings, int lastFirstYear, TDate saleDate)
{
    TDepreciationSchedule schedule;
    const TTaxDetails& details = property.TaxDetails();
    const TDate heldFrom = std::floor(HeldFromDate(property));
    const TDate acquired = AcquiredDate(property);
    const TDate sale = std::floor(saleDate);

    std::vector<TFollowed> items;
    for (size_t i = 0; i < details.CapitalWorks.size(); ++i) {
        const TCapitalWorksItem& works = details.CapitalWorks[i];
        TFollowed f;
        f.Line.Description = works.Description;
        f.Line.Kind = TDepreciationKind::CapitalWorks;
        f.Line.Index = i;
        f.Line.Cost = works.Cost;
        f.Line.Rate = settings.CapitalWorksPercent(works.Kind, works.Started != 0 ? works.Started : works.Completed);
        const TDate completed = works.Completed != 0 ? works.Completed : works.Started;
        f.From = std::max(std::floor(completed), heldFrom);
        f.PrimeCost = true;
        f.Value = works.Cost;
        if (completed == 0)
            continue;
        if (f.Line.Rate.isZero())
            f.Line.Note = "No capital works rate for a " + works.Kind + " building started on "
                + dateToText(works.Started != 0 ? works.Started : works.Completed) + ".";
        items.push_back(f);
    }
    bool usedNoted = false;
    for (size_t i = 0; i < details.Plant.size(); ++i) {
        const TPlantItem& plant = details.Plant[i];
        if (plant.Acquired == 0 && heldFrom == 0)
            continue;
        TFollowed f;
        f.Line.Description = plant.Description;
        f.Pool = plant.LowValuePool;
        f.Line.Kind = f.Pool ? TDepreciationKind::LowValuePool : TDepreciationKind::Plant;
        f.Line.Index = i;
        f.Line.Cost = plant.Cost;
        f.From = std::max(std::floor(plant.Acquired), heldFrom);
        f.PrimeCost = plant.Decline == TDeclineMethod::PrimeCost;
        f.Life = plant.EffectiveLife;
        f.Value = plant.Cost;
        if (f.Pool)
            f.Line.Rate = settings.LowValuePoolRate;
        else if (f.Life > Currency())
            f.Line.Rate = Currency::round4((f.PrimeCost ? 100.0L : ld(settings.DiminishingValuePercent)) / ld(f.Life));
        const TDate cameAt = std::max(plant.Acquired, acquired);
        if (plant.PreviouslyUsed && settings.UsedPlantCutoff != 0 && cameAt > settings.UsedPlantCutoff) {
            f.Denied = true;
            f.Line.Note = UsedPlantNote(settings);
            if (!usedNoted)
                schedule.Notes.push_back(f.Line.Note);
            usedNoted = true;
        }
        items.push_back(f);
    }
    if (items.empty())
        return schedule;

    TDate first = items.front().From;
    for (const TFollowed& f : items)
        first = std::min(first, f.From);
    const int startMonth = settings.YearStartMonth;
    TTaxYear year = TaxYearHolding(first, startMonth);
    const int lastYear = sale != 0 ? TaxYearHolding(sale, startMonth).FirstYear : lastFirstYear;
    for (; year.FirstYear <= lastYear; year = year.Next()) {
        TDepreciationYear out;
        out.Year = year;
        const TDate until = sale != 0 && sale < year.Last ? sale : year.Last;
        for (TFollowed& f : items) {
            if (f.From > until)
                continue;
            TDepreciationLine line = f.Line;
            line.Opening = f.Value;
            line.DaysHeld = DaysBetween(std::max(f.From, year.Start), until);
            const bool firstYear = !f.Started;
            f.Started = true;
            long double deduction = 0;
            if (f.Denied || line.Opening <= Currency()) {
                deduction = 0;
            } else if (line.Kind == TDepreciationKind::CapitalWorks) {
                deduction = ld(line.Cost) * ld(line.Rate) / 100 * line.DaysHeld / year.Days();
            } else if (f.Pool) {
                deduction = firstYear ? ld(line.Cost) * ld(settings.LowValuePoolFirstRate) / 100
                                      : ld(line.Opening) * ld(settings.LowValuePoolRate) / 100;
            } else if (f.Life > Currency()) {
                const long double base = f.PrimeCost ? ld(line.Cost) : ld(line.Opening);
                deduction = base * line.DaysHeld / 365.0L * ld(line.Rate) / 100;
            }
            line.Deduction = std::min(cents(deduction), line.Opening > Currency() ? line.Opening : Currency());
            line.Closing = line.Opening - line.Deduction;
            f.Value = line.Closing;
            if (line.Kind == TDepreciationKind::CapitalWorks) {
                out.CapitalWorks += line.Deduction;
                schedule.CapitalWorksClaimed += line.Deduction;
            } else {
                out.Plant += line.Deduction;
                schedule.PlantClaimed += line.Deduction;
            }
            out.Lines.push_back(line);
        }
        out.Total = out.Plant + out.CapitalWorks;
        schedule.Years.push_back(out);
    }
    return schedule;
}

TDepreciationYear DepreciationOfYear(const TCalculatorData& property, const TTaxSettings& settings, int firstYear)
{
    const TDepreciationSchedule schedule = BuildDepreciationSchedule(property, settings, firstYear);
    if (const TDepreciationYear* year = schedule.Find(firstYear))
        return *year;
    TDepreciationYear none;
    none.Year = TaxYearStarting(firstYear, settings.YearStartMonth);
    return none;
}

} // namespace pl
