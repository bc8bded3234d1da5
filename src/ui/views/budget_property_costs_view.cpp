/*
 * Builds the left budget column from three field panels, for the property costs, the estimated
 * value and the weekly receipts, and binds each figure edit to a reader and a writer on the
 * TBudgetData that SetData provides. The readers look up m_data each time they run, so they show
 * the current budget, and a zero Currency when there is none. ShowData does nothing without data;
 * otherwise it locks or unlocks the deposit, refreshes every edit and sets the two cost-type
 * combos. Calculator buttons call optional services from TViewServices and write back what those
 * services return, and the combos write the chosen cost type as soon as the user picks one.
 */
#include "ui/views/budget_property_costs_view.h"

#include "core/calc/budget_figures.h"
#include "core/model/budget_data.h"
#include "core/model/number_format.h"
#include "ui/views/field_panel.h"
#include "ui/views/view_services.h"
#include "ui/widgets/standard_icons.h"

#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace pl::ui {

namespace {

// Lets a field take negative values; used for capital appreciation, other weekly income and tax
// benefit.
const TNumberRules kSigned { .AllowNegative = true };

QLabel* unitLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Gives the "%" and "p.a." labels a shared minimum width, so the figures beside them line up.
    label->setMinimumWidth(24);
    return label;
}

} // namespace

TBudgetPropertyCostsView::TBudgetPropertyCostsView(const TViewServices& services, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BudgetPropertyCostsFrame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // One icon is shared by every calculator button in this column.
    const QIcon calculatorIcon = StandardIcon(QStyle::SP_FileDialogContentsView);

    auto* costs = new TFieldPanel(QStringLiteral("Property Costs"), this);
    editPropertyCostsPurchasePrice = costs->AddFigure(QStringLiteral("Purchase Price"),
        "editPropertyCostsPurchasePrice", QStringLiteral("The amount specified under the contract to purchase"));
    // The deposit percentage uses kPercentRules and sits on its own row with a "%" label, above
    // the deposit amount.
    editPropertyCostsDepositPercent = MakeFigure("editPropertyCostsDepositPercent", kPercentRules, costs);
    editPropertyCostsDepositPercent->setToolTip(
        QStringLiteral("Set this to 0 if you want to enter your own Deposit value"));
    editPropertyCostsDepositPercent->setAccessibleName(QStringLiteral("Deposit percentage"));
    costs->AddRow(QStringLiteral("Deposit"), editPropertyCostsDepositPercent, unitLabel(QStringLiteral("%"), costs));
    cbPropertyCostsDeposit = MakeCostTypeCombo("cbPropertyCostsDeposit", costs);
    const QString depositHint = QStringLiteral(
        "The total amount of the deposit, which is the difference between the purchase price and the amount of the "
        "first mortgage finance you have organised.  You can allocate this against equity if you are using other "
        "finance to fund the difference");
    // The empty braces keep the default number rules; the cost-type combo is placed beside the
    // figure.
    editPropertyCostsDeposit = costs->AddFigure(
        QStringLiteral("Deposit"), "editPropertyCostsDeposit", depositHint, {}, cbPropertyCostsDeposit);
    cbPropertyCostsBalance = MakeCostTypeCombo("cbPropertyCostsBalance", costs);
    editPropertyCostsBalance = costs->AddFigure(QStringLiteral("Balance"), "editPropertyCostsBalance",
        QStringLiteral("The balance of the purchase price outstanding that must be funded by cash, loan or equity"), {},
        cbPropertyCostsBalance);
    layout->addWidget(costs);

    auto* value = new TFieldPanel(QStringLiteral("Estimated Property Value"), this);
    editPropertyCostsEstMarketValue
        = value->AddFigure(QStringLiteral("Current Market Value"), "editPropertyCostsEstMarketValue",
            QStringLiteral("The estimate of the value of the property at the beginning of the period.  Use contract "
                           "purchase price in the first year"));
    editPropertyCostsEstCapitalAppreciation = MakeFigure("editPropertyCostsEstCapitalAppreciation", kSigned, value);
    value->AddRow(QStringLiteral("Capital Appreciation"), editPropertyCostsEstCapitalAppreciation,
        unitLabel(QStringLiteral("p.a."), value),
        QStringLiteral("The amount (in dollar terms) you expect your property to appreciate by in the current year"));
    layout->addWidget(value);

    auto* receipts = new TFieldPanel(QStringLiteral("Weekly Cash Receipts"), this);
    const QString incomeHint = QStringLiteral("The amount of rent or other income that you’ll receive each week");
    editRentWeeklyRent = receipts->AddFigure(QStringLiteral("Weekly Rent"), "editRentWeeklyRent", incomeHint);
    editRentExpectedOccupancy = receipts->AddFigure(QStringLiteral("Expected Occupancy"), "editRentExpectedOccupancy",
        QStringLiteral("The maximum number of weeks that you want to budget for your property being used (max 52)"),
        { .WholeNumber = true });
    editRentExpectedOccupancyPercent = MakeFigure("editRentExpectedOccupancyPercent", {}, receipts);
    editRentExpectedOccupancyPercent->setToolTip(
        QStringLiteral("The expected occupancy represented as a percentage of 1 year"));
    editRentExpectedOccupancyPercent->setAccessibleName(QStringLiteral("Expected occupancy percentage"));
    receipts->AddRow(QStringLiteral("%"), editRentExpectedOccupancyPercent);
    editRentAdjustedWeeklyRental = receipts->AddFigure(QStringLiteral("Adjusted Rent"), "editRentAdjustedWeeklyRental",
        QStringLiteral("(Weekly Rent X Expected Rent) / 52"));
    editRentOtherIncome
        = receipts->AddFigure(QStringLiteral("Other Weekly Income"), "editRentOtherIncome", incomeHint, kSigned);
    editRentTaxBenefit = receipts->AddFigure(QStringLiteral("Tax Benefit"), "editRentTaxBenefit",
        QStringLiteral("The Tax Benefit as calculated by your accountant"), kSigned);
    layout->addWidget(receipts);
    layout->addStretch(1);

    // What each field shows and writes.
    const auto bindMoney = [this](TFigureEdit* edit, auto read, auto write) {
        edit->SetMoney(true);
        edit->Bind([this, read] { return m_data ? read(*m_data) : Currency(); }, WriterFor(m_data, write));
        edit->SetCheck(FundingCheck(m_data, write));
    };
    // Same as bindMoney but without the money flag; used for the deposit percentage and the
    // occupancy weeks.
    const auto bindPlain = [this](TFigureEdit* edit, auto read, auto write) {
        edit->Bind([this, read] { return m_data ? read(*m_data) : Currency(); }, WriterFor(m_data, write));
        edit->SetCheck(FundingCheck(m_data, write));
    };
    bindMoney(
        editPropertyCostsPurchasePrice, [](const TBudgetData& d) { return d.PropertyCosts().PurchasePrice(); },
        [](TBudgetData& d, Currency v) { d.PropertyCosts().SetPurchasePrice(v); });
    bindPlain(
        editPropertyCostsDepositPercent, [](const TBudgetData& d) { return d.PropertyCosts().DepositPercent(); },
        [](TBudgetData& d, Currency v) { d.PropertyCosts().SetDepositPercent(v); });
    bindMoney(
        editPropertyCostsDeposit, [](const TBudgetData& d) { return d.PropertyCosts().Deposit().Value(); },
        [](TBudgetData& d, Currency v) { d.PropertyCosts().Deposit().SetValue(v); });
    // The balance writer does nothing: the figure is PurchaseBalance, derived by the data, and the
    // edit is locked below.
    bindMoney(
        editPropertyCostsBalance, [](const TBudgetData& d) { return d.PropertyCosts().PurchaseBalance(); },
        [](TBudgetData&, Currency) {});
    bindMoney(
        editPropertyCostsEstMarketValue, [](const TBudgetData& d) { return d.PropertyCosts().EstCurrentMarketValue(); },
        [](TBudgetData& d, Currency v) { d.PropertyCosts().SetEstCurrentMarketValue(v); });
    bindMoney(
        editPropertyCostsEstCapitalAppreciation,
        [](const TBudgetData& d) { return d.PropertyCosts().EstCapitalAppreciation(); },
        [](TBudgetData& d, Currency v) { d.PropertyCosts().SetEstCapitalAppreciation(v); });
    bindMoney(
        editRentWeeklyRent, [](const TBudgetData& d) { return d.Rent().WeeklyRent(); },
        [](TBudgetData& d, Currency v) { d.Rent().SetWeeklyRent(v); });
    // Occupancy is stored as an integer count of weeks: it is read through Currency::fromUnits and
    // written back as roundInt32 of its ld value.
    bindPlain(
        editRentExpectedOccupancy,
        [](const TBudgetData& d) { return Currency::fromUnits(d.Rent().ExpectedOccupancy()); },
        [](TBudgetData& d, Currency v) { d.Rent().SetExpectedOccupancy(roundInt32(ld(v))); });
    // The occupancy percentage is read only: it has an empty writer and no FundingCheck, and it is
    // shown with two decimals.
    editRentExpectedOccupancyPercent->SetPattern(patterns::TwoDecimals);
    editRentExpectedOccupancyPercent->Bind(
        [this] { return m_data ? m_data->Rent().OccupancyPercent() : Currency(); }, {});
    bindMoney(
        editRentAdjustedWeeklyRental, [](const TBudgetData& d) { return d.Rent().AdjustedWeeklyRent(); },
        [](TBudgetData&, Currency) {});
    bindMoney(
        editRentOtherIncome, [](const TBudgetData& d) { return d.Rent().OtherIncome(); },
        [](TBudgetData& d, Currency v) { d.Rent().SetOtherIncome(v); });
    bindMoney(
        editRentTaxBenefit, [](const TBudgetData& d) { return d.Rent().TaxBenefit(); },
        [](TBudgetData& d, Currency v) { d.Rent().SetTaxBenefit(v); });

    // Derived figures are locked and take no focus, so tabbing skips them and the user cannot type
    // into them.
    for (TFigureEdit* derived :
        { editPropertyCostsBalance, editRentExpectedOccupancyPercent, editRentAdjustedWeeklyRental }) {
        derived->SetLocked(true);
        derived->setFocusPolicy(Qt::NoFocus);
    }
    // Every edit gets the keypad setting; the deposit percentage is set again after this with an
    // extra flag.
    for (TFigureEdit* edit : findChildren<TFigureEdit*>())
        edit->SetKeypad(services.UseKeypad);
    // The keypad offers whole percentages; a typed fraction is kept.
    editPropertyCostsDepositPercent->SetKeypad(services.UseKeypad, true);

    // The calculators work on the figure and write what they return.
    const auto percentageOf = [this, &services](auto base) {
        return [this, &services, base](Currency current) {
            return services.Percentage && m_data ? services.Percentage(current, base(*m_data)) : current;
        };
    };
    editPropertyCostsEstMarketValue->AddCalculator(calculatorIcon, QStringLiteral("Percentage calculator"),
        percentageOf([](const TBudgetData& d) { return d.PropertyCosts().PurchasePrice(); }));
    editPropertyCostsEstCapitalAppreciation->AddCalculator(calculatorIcon, QStringLiteral("Percentage calculator"),
        percentageOf([](const TBudgetData& d) { return d.PropertyCosts().EstCurrentMarketValue(); }));
    // Shared by the weekly rent and the other weekly income; it returns the current figure when
    // the service is absent.
    const auto weeklyRent
        = [&services](Currency current) { return services.WeeklyRent ? services.WeeklyRent(current) : current; };
    editRentWeeklyRent->AddCalculator(calculatorIcon, QStringLiteral("Weekly rent calculator"), weeklyRent);
    editRentOtherIncome->AddCalculator(calculatorIcon, QStringLiteral("Weekly rent calculator"), weeklyRent);
    // The estimator button appears only when the service exists; it passes the deductible expenses
    // that TBudgetFigures works out from the current budget.
    if (services.TaxBenefit) {
        editRentTaxBenefit->AddCalculator(
            calculatorIcon, QStringLiteral("Tax benefit estimator"), [this, &services](Currency current) {
                return m_data ? services.TaxBenefit(current, TBudgetFigures(*m_data).DeductibleExpenses()) : current;
            });
    }

    // Cost-type combos write the user's choice at once.
    connect(cbPropertyCostsDeposit, &QComboBox::activated, this, [this](int index) {
        if (m_data)
            m_data->PropertyCosts().Deposit().SetCostType(static_cast<TCostType>(index));
    });
    connect(cbPropertyCostsBalance, &QComboBox::activated, this, [this](int index) {
        if (m_data)
            m_data->PropertyCosts().SetBalanceCostType(static_cast<TCostType>(index));
    });
}

void TBudgetPropertyCostsView::ShowData()
{
    if (!m_data)
        return;
    // The deposit follows its percentage while there is one.
    editPropertyCostsDeposit->SetLocked(m_data->PropertyCosts().DepositPercent() > Currency());
    // The lock is set before the refresh, so each edit redraws in its new state.
    for (TFigureEdit* edit : findChildren<TFigureEdit*>())
        edit->Refresh();
    // Each combo is set from the stored cost type; nothing else writes it back.
    ShowComboIndex(*cbPropertyCostsDeposit, m_data->PropertyCosts().Deposit().CostType());
    ShowComboIndex(*cbPropertyCostsBalance, m_data->PropertyCosts().BalanceCostType());
}

} // namespace pl::ui
