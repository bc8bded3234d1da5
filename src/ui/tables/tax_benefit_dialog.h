#pragma once

#include "core/calc/tax_benefit.h"
#include "core/model/currency.h"
#include "core/platform/user_prompts.h"
#include "ui/widgets/number_edit.h"

#include <QDialog>

#include <optional>
#include <vector>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QToolButton;

namespace pl {
class TCalculatorTableManager;
class TConfigDAO;
class TCurrencyManager;
class TPortfolioManager;
class TPropertyManager;
} // namespace pl

namespace pl::ui {

class TTableChooser;

// What the tax benefit estimator works with.
struct TTaxBenefitContext {
    TCalculatorTableManager& Tables;
    // Keeps the last income, other deductions and table ("TaxableIncome",
    // "OtherDeductions", "TaxBenefitDefault").
    TConfigDAO& Config;
    TUserPrompts& Prompts;
    TKeypadSwitch UseKeypad;
    // With the portfolios (opened from the menu) the "Portfolios" page shares a
    // benefit out over the chosen portfolios' properties, converting between their
    // currencies and the display currency.
    TPortfolioManager* Portfolios = nullptr;
    const TCurrencyManager* Currencies = nullptr;
};

// The tax benefit estimator: the tax an investor saves through deductions, from one
// income-tax table, shown per week, fortnight, month or year.
class TFormTaxBenefit : public QDialog {
public:
    TFormTaxBenefit(const TTaxBenefitContext& context, Currency propertyDeductions, QWidget* parent = nullptr);

    // The estimate for the values now typed.
    const TTaxBenefit& Estimate() const { return m_estimate; }
    // Whether a table is chosen and works for the amounts typed.
    bool HasTable() const;
    // Keeps the income, the other deductions and the chosen table in the settings.
    void SaveSettings();

private:
    void loadSettings();
    void recalculate();
    void portfoliosChecked();
    std::vector<TPropertyManager*> checkedPortfolios() const;
    void commit();

    TTaxBenefitContext m_context;
    TTaxBenefit m_estimate;
    QTabWidget* m_pages;
    TNumberEdit* m_income;
    TNumberEdit* m_propertyDeductions;
    TNumberEdit* m_otherDeductions;
    QButtonGroup* m_period;
    QLineEdit* m_propertyBenefit;
    QLineEdit* m_otherBenefit;
    QLineEdit* m_totalBenefit;
    QListWidget* m_portfolios = nullptr;
    QLineEdit* m_portfolioDeductions = nullptr;
    QLineEdit* m_portfolioBenefit = nullptr;
    QToolButton* m_commit = nullptr;
    QLabel* m_commitResult = nullptr;
    TTableChooser* m_chooser;
    // The deductible expenses of the checked portfolios, in the display currency.
    Currency m_portfolioSum;
    // The weekly benefit the commit shares out; 0 while there is none.
    Currency m_weekly;
};

// Shows the estimator with propertyDeductions as the property's deductions (a budget's
// DeductibleExpenses). Ok returns the property's tax benefit per week, cut to cents,
// whatever period the results are shown for; Cancel, or Ok without a working table,
// returns nothing so the caller keeps its value. The settings are kept either way.
std::optional<Currency> ShowTaxBenefitEstimator(
    QWidget* parent, const TTaxBenefitContext& context, Currency propertyDeductions);

} // namespace pl::ui
