/*
 * Estimates the tax benefit of deductions from a chosen income-tax table, and can write the weekly
 * property share into the properties of checked portfolios. The Amount tab takes income,
 * deductions and a display period. The Portfolios tab exists only with a portfolio manager; it
 * sums deductible expenses and commits the benefit. The Config tab chooses the table. Every input,
 * period or table change runs recalculate, which stores m_estimate and derives m_weekly, the
 * amount commit shares out. Checking portfolios sets m_portfolioSum, overwrites Property
 * Deductions with it and recalculates. Settings are loaded in the constructor, and
 * ShowTaxBenefitEstimator saves them after the dialog closes, whether by Ok or Cancel.
 */
#include "ui/tables/tax_benefit_dialog.h"

#include "core/manage/portfolio_manager.h"
#include "core/manage/tax_benefit_share.h"
#include "core/model/number_format.h"
#include "core/store/config_dao.h"
#include "core/tables/calc_table.h"
#include "core/tables/calculator_table_manager.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/qt_text.h"
#include "ui/tables/table_chooser.h"
#include "ui/widgets/dialog_kit.h"
#include "ui/widgets/number_locale.h"
#include "ui/widgets/screen_fitting.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

namespace pl::ui {

namespace {

// One display-period button. periods is the number of such periods in a year; it is also the
// button's id in m_period, which recalculate reads back through checkedId.
struct TPeriodChoice {
    const char* caption;
    const char* name;
    int periods;
};
// Ids 52, 26, 12 and 1 are also used to find these buttons later, so they must stay unique.
const TPeriodChoice kPeriods[] = {
    { "Week", "rbWeek", 52 },
    { "Fortnight", "rbFortnight", 26 },
    { "Month", "rbMonth", 12 },
    { "Year", "rbYear", 1 },
};

QString shown(Currency value)
{
    return ScreenNumber(value, patterns::TwoDecimals);
}

} // namespace

TFormTaxBenefit::TFormTaxBenefit(const TTaxBenefitContext& context, Currency propertyDeductions, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
{
    setUpCalculator(*this, "FormTaxBenefit", "Tax Benefit Estimator", help::TaxBenefit);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pcTaxBenefit"));

    // "Amount": the inputs, the period and the three results.
    auto* amountPage = new QWidget(m_pages);
    m_income = calculatorInput(*amountPage, "editTaxableIncome", context.UseKeypad);
    m_propertyDeductions = calculatorInput(*amountPage, "editPropertyDeductions", context.UseKeypad);
    m_otherDeductions = calculatorInput(*amountPage, "editOtherDeductions", context.UseKeypad);
    m_propertyBenefit = calculatorResult(*amountPage, "editPropertyTaxBenefit");
    m_otherBenefit = calculatorResult(*amountPage, "editOtherTaxBenefit");
    m_totalBenefit = calculatorResult(*amountPage, "editTaxBenefit");
    auto* periodBox = new QGroupBox(QStringLiteral("Display Per"), amountPage);
    periodBox->setObjectName(QStringLiteral("rgDisplayPer"));
    auto* periodRow = new QHBoxLayout(periodBox);
    m_period = new QButtonGroup(this);
    // The buttons are added in table order, Week to Year, left to right.
    for (int i = 0; i < 4; ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(kPeriods[i].caption), periodBox);
        button->setObjectName(QString::fromLatin1(kPeriods[i].name));
        m_period->addButton(button, kPeriods[i].periods);
        periodRow->addWidget(button);
    }
    // Week is the starting period.
    m_period->button(52)->setChecked(true);
    auto* inputs = new QFormLayout;
    inputs->addRow(QStringLiteral("Taxable Income"), m_income);
    inputs->addRow(QStringLiteral("Property Deductions"), m_propertyDeductions);
    inputs->addRow(QStringLiteral("Other Deductions"), m_otherDeductions);
    auto* results = new QFormLayout;
    results->addRow(QStringLiteral("Property Tax Benefit"), m_propertyBenefit);
    results->addRow(QStringLiteral("Other Tax Benefit"), m_otherBenefit);
    results->addRow(QStringLiteral("Tax Benefit"), m_totalBenefit);
    auto* amountLayout = new QVBoxLayout(amountPage);
    amountLayout->addLayout(inputs);
    amountLayout->addWidget(periodBox);
    amountLayout->addLayout(results);
    amountLayout->addStretch(1);
    m_pages->addTab(amountPage, QStringLiteral("Amount"));

    // "Portfolios": the deductible expenses of the checked portfolios and the commit.
    auto* portfolioPage = new QWidget(m_pages);
    // Without a portfolio manager the page is left empty and hidden, and its widgets are not
    // created. Later code tests m_portfolios and m_portfolioBenefit before using them.
    if (context.Portfolios) {
        m_portfolios = new QListWidget(portfolioPage);
        m_portfolios->setObjectName(QStringLiteral("clbPortfolios"));
        for (const auto& portfolio : context.Portfolios->Portfolios()) {
            auto* item = new QListWidgetItem(toQt(portfolio->Title()), m_portfolios);
            // The ID is stored so checkedPortfolios looks portfolios up by ID rather than by row
            // or title.
            item->setData(Qt::UserRole, toQt(portfolio->ID()));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        m_portfolioDeductions = calculatorResult(*portfolioPage, "editPortfolioDeductions");
        m_portfolioBenefit = calculatorResult(*portfolioPage, "editPortfolioTaxBenefit");
        m_commit = new QToolButton(portfolioPage);
        m_commit->setObjectName(QStringLiteral("btnCommitTaxBenefit"));
        m_commit->setText(QStringLiteral("Commit"));
        m_commit->setToolTip(QStringLiteral("Commit tax benefit to all selected portfolios"));
        auto* benefitRow = new QHBoxLayout;
        benefitRow->addWidget(m_portfolioBenefit, 1);
        benefitRow->addWidget(m_commit);
        auto* portfolioForm = new QFormLayout;
        portfolioForm->addRow(QStringLiteral("Property Deductions"), m_portfolioDeductions);
        portfolioForm->addRow(QStringLiteral("Property Tax Benefit"), benefitRow);
        auto* portfolioLayout = new QVBoxLayout(portfolioPage);
        portfolioLayout->addWidget(m_portfolios, 1);
        portfolioLayout->addLayout(portfolioForm);
        m_commitResult = new QLabel(portfolioPage);
        m_commitResult->setObjectName(QStringLiteral("lblCommitResult"));
        m_commitResult->setWordWrap(true);
        portfolioLayout->addWidget(m_commitResult);
        connect(m_portfolios, &QListWidget::itemChanged, this, &TFormTaxBenefit::portfoliosChecked);
        connect(m_commit, &QToolButton::clicked, this, &TFormTaxBenefit::commit);
    }
    m_pages->addTab(portfolioPage, QStringLiteral("Portfolios"));
    // Tab 1 is Portfolios; it is added even when empty, so the Config tab stays at index 2.
    m_pages->setTabVisible(1, context.Portfolios != nullptr);

    // "Config": the income-tax table.
    auto* configPage = new QWidget(m_pages);
    m_chooser = new TTableChooser(context.Tables.Root(), TTableChooser::Order::Hierarchy, configPage);
    auto* configLayout = new QVBoxLayout(configPage);
    configLayout->addWidget(m_chooser);
    configLayout->addStretch(1);
    m_pages->addTab(configPage, QStringLiteral("Config"));

    auto* disclaimer = new QLabel(QStringLiteral("DISCLAIMER: Always use an accountant to \n"
                                                 "calculate an accurate Tax Benefit\n"
                                                 "Use this calculator ONLY as a guide!"),
        this);
    disclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    disclaimer->setStyleSheet(QStringLiteral("color: red;"));
    disclaimer->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addWidget(disclaimer);
    layout->addLayout(okCancelRow(*this, true));

    // Down the Amount page: the inputs, the period, then the results.
    QWidget* chain[] = { m_income, m_propertyDeductions, m_otherDeductions, m_period->button(52), m_period->button(26),
        m_period->button(12), m_period->button(1), m_propertyBenefit, m_otherBenefit, m_totalBenefit };
    for (size_t i = 1; i < std::size(chain); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    // A page shown takes the focus to its first field.
    QWidget* firstFields[] = { m_income, m_portfolios, m_chooser };
    connect(m_pages, &QTabWidget::currentChanged, this, [this, firstFields](int page) {
        if (page >= 0 && page < 3 && firstFields[page] && isVisible())
            firstFields[page]->setFocus();
    });

    // Loaded before the textChanged connections, so the loaded values do not each run recalculate;
    // the explicit call below covers the starting state.
    loadSettings();
    m_propertyDeductions->SetValue(propertyDeductions);
    for (TNumberEdit* edit : { m_income, m_propertyDeductions, m_otherDeductions })
        connect(edit, &QLineEdit::textChanged, this, &TFormTaxBenefit::recalculate);
    connect(m_period, &QButtonGroup::idClicked, this, &TFormTaxBenefit::recalculate);
    m_chooser->SetOnTableChanged([this] { recalculate(); });
    recalculate();
    m_income->setFocus();
    ScaleDialog(*this);
}

void TFormTaxBenefit::loadSettings()
{
    const TConfigDAO& config = m_context.Config;
    m_income->SetValue(config.TaxableIncome());
    m_otherDeductions->SetValue(config.OtherDeductions());
    const std::string remembered = config.TaxBenefitDefault();
    // A stored choice of eight characters or fewer is not restored, so the chooser keeps its
    // starting position.
    if (remembered.size() > 8)
        m_chooser->Restore(ParseTableChoice(remembered), true);
    // A table never chosen, or one that is gone, is chosen first.
    m_pages->setCurrentIndex(m_chooser->Table() ? 0 : 2);
}

bool TFormTaxBenefit::HasTable() const
{
    // A chosen table still counts as absent when the last estimate reported an error.
    return m_chooser->Table() && m_estimate.Error.empty();
}

void TFormTaxBenefit::recalculate()
{
    const TCalcTable* table = m_chooser->Table();
    TTaxOfIncome tax;
    if (table)
        tax = [table](Currency income) { return table->Calculate(income); };
    m_estimate = EstimateTaxBenefit(
        tax, m_income->Value(), m_propertyDeductions->Value(), m_otherDeductions->Value(), m_period->checkedId());
    const bool shownValues = m_estimate.Applicable;
    m_propertyBenefit->setText(shownValues ? shown(m_estimate.ShownProperty) : QString());
    m_otherBenefit->setText(shownValues ? shown(m_estimate.ShownOther) : QString());
    // When the estimate does not apply, the total field shows the estimate's error text instead of
    // a value.
    m_totalBenefit->setText(shownValues ? shown(m_estimate.ShownTotal) : toQt(m_estimate.Error));

    // The weekly benefit the commit shares out follows every change, and is gone
    // with the portfolios' deductions.
    m_weekly = shownValues && m_portfolioSum > Currency() ? m_estimate.WeeklyProperty : Currency();
    // Only a dialog with the Portfolios page has this field.
    if (m_portfolioBenefit) {
        m_portfolioBenefit->setText(m_weekly > Currency() ? shown(m_weekly) : QString());
        m_commit->setEnabled(m_weekly > Currency());
    }
}

std::vector<TPropertyManager*> TFormTaxBenefit::checkedPortfolios() const
{
    std::vector<TPropertyManager*> checked;
    // The loop condition ends at once when there is no list.
    for (int i = 0; m_portfolios && i < m_portfolios->count(); ++i) {
        const QListWidgetItem* item = m_portfolios->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        // A portfolio no longer found by its ID is skipped.
        if (TPortfolio* portfolio = m_context.Portfolios->FindPortfolio(fromQt(item->data(Qt::UserRole).toString())))
            checked.push_back(&portfolio->PropertyManager());
    }
    return checked;
}

void TFormTaxBenefit::portfoliosChecked()
{
    // Without currencies the sum is zero.
    m_portfolioSum = m_context.Currencies
        ? SumDeductibleExpenses(checkedPortfolios(), *m_context.Currencies, m_context.Config.CurrencyID())
        : Currency();
    m_portfolioDeductions->setText(shown(m_portfolioSum));
    // The sum is what the estimate shares out: it becomes the property deductions.
    m_propertyDeductions->SetValue(m_portfolioSum);
    // Called directly because SetValue fires textChanged only when the text changes. If 500 was
    // typed and the checked sum is also 500, no signal comes, yet m_weekly must now see the new
    // m_portfolioSum.
    recalculate();
}

void TFormTaxBenefit::commit()
{
    const std::vector<TPropertyManager*> checked = checkedPortfolios();
    // Repeats the conditions under which the button is enabled, and also needs currencies for the
    // plan.
    if (checked.empty() || m_weekly <= Currency() || !m_context.Currencies)
        return;
    const Result<std::vector<TTaxBenefitShare>> plan
        = PlanTaxBenefit(checked, m_weekly, *m_context.Currencies, m_context.Config.CurrencyID());
    // A plan that fails is reported before any confirmation, and no property is changed.
    if (!plan) {
        m_context.Prompts.inform("Tax Benefit Estimator", plan.error(), TUserPrompts::Kind::Error);
        return;
    }
    if (!m_context.Prompts.confirm("Confirm",
            "Are you sure you want to replace the tax benefit amount\rfor all properties in the selected portfolios",
            TUserPrompts::Kind::Question, true))
        return;
    int committed = 0;
    {
        // The guard lives only for the CommitTaxBenefit call; the result label is set after it
        // ends.
        TPortfolioUpdateGuard guard(*m_context.Portfolios);
        committed = CommitTaxBenefit(plan.value());
    }
    // The count decides between the singular and the plural message.
    m_commitResult->setText(committed == 1
            ? QStringLiteral("The tax benefit of 1 property was replaced.")
            : QStringLiteral("The tax benefit of %1 properties was replaced.").arg(committed));
}

void TFormTaxBenefit::SaveSettings()
{
    TConfigDAO& config = m_context.Config;
    // An unreadable field keeps what was stored.
    const Currency income = m_income->Input().Value.value_or(config.TaxableIncome());
    const Currency other = m_otherDeductions->Input().Value.value_or(config.OtherDeductions());
    // Saving is held back while the three values are set, then the caller's setting is restored. A
    // single Save follows only if saving was not already deferred. The chain stops at the first
    // failure, but the setting is restored either way.
    const bool deferred = config.DeferSave();
    config.SetDeferSave(true);
    Status written = config.SetTaxableIncome(income);
    if (written)
        written = config.SetOtherDeductions(other);
    if (written)
        written = config.SetTaxBenefitDefault(FormatTableChoice(m_chooser->Choice()));
    config.SetDeferSave(deferred);
    if (written && !deferred)
        written = config.Save();
    if (!written)
        m_context.Prompts.inform("Error", written.error(), TUserPrompts::Kind::Error);
}

std::optional<Currency> ShowTaxBenefitEstimator(
    QWidget* parent, const TTaxBenefitContext& context, Currency propertyDeductions)
{
    TFormTaxBenefit dialog(context, propertyDeductions, parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Settings are saved even after Cancel.
    dialog.SaveSettings();
    // Returns none when the dialog was cancelled, or when no table is chosen or the last estimate
    // failed.
    if (!accepted || !dialog.HasTable())
        return std::nullopt;
    // The weekly property benefit is returned, whatever period the dialog was showing.
    return dialog.Estimate().WeeklyProperty;
}

} // namespace pl::ui
