#pragma once

#include "core/calc/budget_figures.h"
#include "core/model/currency.h"
#include "core/reports/projection_report.h"
#include "ui/widgets/number_edit.h"

#include <cstdint>
#include <functional>
#include <string>

namespace pl {
enum TScheduleLoan : uint8_t;
class TAddress;
class TCompany;
class TTenant;
class TUserPrompts;
} // namespace pl

namespace pl::ui {

class TFileChooser;

// What the property views ask of the program around them: the questions, the file
// choosers, the keypad preference and the calculators their buttons open. Each
// calculator returns the current value when cancelled. The main window fills it; tests
// give scripted answers.
struct TViewServices {
    TUserPrompts* Prompts = nullptr;
    // Where the pages ask for the files they save and the attachments they add; without
    // it they ask nothing.
    TFileChooser* Files = nullptr;
    TKeypadSwitch UseKeypad = [] { return false; };
    // The options the figures are computed with (cash on cash with equity, experience).
    std::function<TFigureOptions()> FigureOptions;
    // The weekly rent calculator on the current value.
    std::function<Currency(Currency current)> WeeklyRent;
    // The percentage calculator on the current value and the amount it is a part of.
    std::function<Currency(Currency current, Currency base)> Percentage;
    // The duty tables of a kind (1 stamp duty, 2 mortgage duty, 3 land tax) applied to
    // an amount. Without it the duty fields have no button.
    std::function<Currency(int kind, Currency current, Currency amount)> DutyTable;
    // The tax benefit estimator on the current weekly benefit and the property's
    // deductible expenses; returns the weekly benefit. Without it the field has no
    // button.
    std::function<Currency(Currency current, Currency deductible)> TaxBenefit;
    // What a sale of the property is taxed by: the tax settings, the income tax tables
    // and the taxable income last entered in the tax benefit estimator. Without it the
    // Projection page shows no tax.
    std::function<TProjectionTaxContext()> SaleTax;

    // Opens the Loan Schedule of the shown property's main or equity loan; without it
    // the loan panels' schedule buttons do nothing.
    std::function<void(TScheduleLoan loan)> LoanSchedule;

    // The Details page's dialogs and the desktop; without one its button does nothing.
    // Each dialog returns true on Ok. The calendar starts on date (today when unset).
    std::function<bool(double& date)> Calendar;
    std::function<bool(TAddress& address)> AddressDetails;
    std::function<bool(TTenant& tenant)> TenantDetails;
    // book: 0 agents, 1 solicitors, 2 financiers.
    std::function<bool(const std::string& caption, TCompany& company, int book)> CompanyDetails;
    // The preferences' look-up prefixes: the map service and the suburb statistics.
    std::function<std::string()> MapsPrefix;
    std::function<std::string()> StatsPrefix;
    // Hand a web address or a file to the desktop; false when it could not.
    std::function<bool(const std::string& url)> OpenUrl;
    std::function<bool(const std::string& path)> OpenFile;
};

} // namespace pl::ui
