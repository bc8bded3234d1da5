/*
 * Builds the budget's closing-cost and ongoing-cost columns from two static row tables. Each row
 * holds a function or member pointer to its cost, so one loop creates every edit, its calculator
 * button and, for closing costs, its funding combo. Each edit reads and writes through the
 * TBudgetData set by SetData. Every reader and handler checks m_data first, so the views can be
 * built and shown before a budget is attached. ShowData copies the model into the controls: combo
 * indexes and locks first, then a Refresh of each edit. BudgetCostHint looks up the same hint
 * texts by control name.
 */
#include "ui/views/budget_cost_views.h"

#include "core/model/budget_data.h"
#include "ui/views/field_panel.h"
#include "ui/views/view_services.h"
#include "ui/widgets/number_locale.h"
#include "ui/widgets/standard_icons.h"

#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace pl::ui {

namespace {

using TCostOf = TCostItem& (*)(TBudgetData&);
using TBaseOf = Currency (*)(const TBudgetData&);

// Percentage base for most calculators: the purchase price from the property costs. This function
// and the two below match TBaseOf, so table rows and calculator lambdas can hold them as plain
// function pointers.
Currency purchasePrice(const TBudgetData& budget)
{
    return budget.PropertyCosts().PurchasePrice();
}
// Base of the Mortgage Duty look-up in the closing-costs view.
Currency financed(const TBudgetData& budget)
{
    return budget.TotalFinanced();
}
// Base of the Other Management Costs percentage calculator.
Currency yearsRent(const TBudgetData& budget)
{
    return budget.Rent().AnnualRent();
}

// One closing-cost row: its caption, control names, item, hint and what its button does
// (a duty kind, or the percentage calculator on the purchase price).
struct TClosingRow {
    const char* Caption;
    const char* Edit;
    const char* Combo;
    // Returns the row's cost item inside a given budget. The table's lambdas capture nothing, so
    // they convert to this plain function pointer.
    TCostOf Item;
    // 0 gives the percentage calculator on the purchase price. Any other value is passed to the
    // duty-table service, with 1 using the purchase price as its base and any other value the
    // total financed.
    int DutyKind;
    const char* Hint;
};

// The constructor pushes one combo per entry in this order, and ShowData indexes this table by
// that position, so the two must stay in step.
const TClosingRow kClosingRows[] = {
    { "Legal Costs", "editPropertyCostsLegalCosts", "cbPropertyCostsLegalCosts",
        [](TBudgetData& b) -> TCostItem& { return b.ClosingCosts().LegalCosts(); }, 0,
        "Fees and disbursements (other than those listed below) charged by your legal representative in relation to "
        "your purchase of the property" },
    { "Loan Application Fees", "editPropertyCostsLoanApplicationFees", "cbPropertyCostsLoanApplicationFees",
        [](TBudgetData& b) -> TCostItem& { return b.ClosingCosts().LoanApplicationFees(); }, 0,
        "Fees and charges payable to your financier(s) in relation to securing finance for the purchase of your "
        "property" },
    { "Stamp Duty", "editPropertyCostsStampDuty", "cbPropertyCostsStampDuty",
        [](TBudgetData& b) -> TCostItem& { return b.ClosingCosts().StampDuty(); }, 1,
        "State based government fee charged upon the transfer of title and based on the value of the contract.  Use "
        "the calculator for an indicative guide, but always calculate the actual amount as rates may change" },
    { "Mortgage Duty", "editPropertyCostsMortgageDuty", "cbPropertyCostsMortgageDuty",
        [](TBudgetData& b) -> TCostItem& { return b.ClosingCosts().MortgageDuty(); }, 2,
        "Stamp duty payable on the registration of the mortgage" },
    { "Mortgage Registration", "editPropertyCostsMortgageRegistration", "cbPropertyCostsMortgageRegistration",
        [](TBudgetData& b) -> TCostItem& { return b.ClosingCosts().MortgageRegistration(); }, 0,
        "Fees charged by your financier to register the mortgage with the appropriate state-based Title’s Office" },
    { "Mortgage Insurance", "editPropertyCostsMortgageInsurance", "cbPropertyCostsMortgageInsurance",
        [](TBudgetData& b) -> TCostItem& { return b.ClosingCosts().MortgageInsurance(); }, 0,
        "Insurance oncharged by your financier in relation to the finance being provided for the purchase of your "
        "property" },
    { "Other Borrowing Costs", "editPropertyCostsOtherBorrowingCosts", "cbPropertyCostsOtherBorrowingCosts",
        [](TBudgetData& b) -> TCostItem& { return b.ClosingCosts().OtherBorrowingCosts(); }, 0,
        "Other borrowing costs not separately listed" },
    { "Building Inspections", "editPropertyCostsBuildingInspections", "cbPropertyCostsBuildingInspections",
        [](TBudgetData& b) -> TCostItem& { return b.ClosingCosts().BuildingInspections(); }, 0,
        "Fees charged by the adviser conducting a property inspection in relation to a possible acquisition" },
    { "Initial Repairs", "editPropertyCostsMaintenanceCleanUp", "cbPropertyCostsMaintenanceCleanUp",
        [](TBudgetData& b) -> TCostItem& { return b.ClosingCosts().MaintenanceCleanUp(); }, 0,
        "Initial maintenance costs, including renovation and development costs, which need to be capitalised (i.e. "
        "added into the purchase price) rather than expensed or depreciated" },
    { "Miscellaneous Costs", "editPropertyCostsMiscellaneous", "cbPropertyCostsMiscellaneous",
        [](TBudgetData& b) -> TCostItem& { return b.ClosingCosts().Miscellaneous(); }, 0,
        "Other costs not separated elsewhere" },
    { "Finders Fee", "editPropertyCostsFindersFee", "cbPropertyCostsFindersFee",
        [](TBudgetData& b) -> TCostItem& { return b.ClosingCosts().FindersFee(); }, 0,
        "Other costs not separated elsewhere" },
};

// One plain ongoing cost: caption, control, accessors, the base of its percentage
// calculator (or a duty kind) and its hint.
struct TOngoingRow {
    const char* Caption;
    const char* Edit;
    // Getter and setter on TOngoingCost, called with ->* on the budget's OngoingCosts().
    Currency (TOngoingCost::*Read)() const;
    void (TOngoingCost::*Write)(Currency);
    // Base of the percentage calculator. nullptr selects the duty-table button with DutyKind
    // instead.
    TBaseOf Base;
    int DutyKind;
    const char* Hint;
};

// Land Tax is the only row with no Base; it gets the duty-table button with kind 3, and only when
// that service exists.
const TOngoingRow kOngoingRows[] = {
    { "Other Management Costs", "editOngoingCostsOtherManagementCosts", &TOngoingCost::OtherManagementCosts,
        &TOngoingCost::SetOtherManagementCosts, &yearsRent, 0,
        "Other fees levied by your rental or other manager and may include tribunal fees, statement fees, inspection "
        "fees, incidentals etc.  Contact your adviser to determine an accurate allowance" },
    { "Body Corporate Fees", "editOngoingCostsBodyCorporateFees", &TOngoingCost::BodyCorporateFees,
        &TOngoingCost::SetBodyCorporateFees, &purchasePrice, 0,
        "Fees and charges by the governing body that regulates and administers areas in common.  Most relevant in "
        "apartment, units and resort style accommodation" },
    { "Council Rates", "editOngoingCostsCouncilRates", &TOngoingCost::CouncilRates, &TOngoingCost::SetCouncilRates,
        &purchasePrice, 0,
        "Fees and levies charged by the local shire council for provision of services including roads, garbage etc.  "
        "Contact your local council for an accurate allowance" },
    { "Utility Rates", "editOngoingCostsUtilityRates", &TOngoingCost::UtilityRates, &TOngoingCost::SetUtilityRates,
        &purchasePrice, 0,
        "Fees and levies charged by utility bodies such as gas, water and electrical bodies. Contact your local "
        "council for an accurate allowance" },
    { "Land Tax", "editOngoingCostsLandTax", &TOngoingCost::LandTax, &TOngoingCost::SetLandTax, nullptr, 3,
        "A tax charged by the State Government based on the unimproved value of the land.  Use the calculator for an "
        "indicative guide, but always calculate the actual amount as rates may change" },
    { "Insurance Premiums", "editOngoingCostsInsurancePremiums", &TOngoingCost::InsurancePremiums,
        &TOngoingCost::SetInsurancePremiums, &purchasePrice, 0,
        "Expenses associated with various insurances that may be applicable on the property, such as house, "
        "contents, landlord’s etc" },
    { "Miscellaneous", "editOngoingCostsMiscellaneous", &TOngoingCost::Miscellaneous, &TOngoingCost::SetMiscellaneous,
        &purchasePrice, 0, "Other costs not separated elsewhere" },
    { "Capital Costs", "editOngoingCostsCapitalCosts", &TOngoingCost::CapitalCosts, &TOngoingCost::SetCapitalCosts,
        &purchasePrice, 0,
        "Cost of structural repairs or acquisition of capital items such as furniture that need to be depreciated "
        "rather than expensed.  Contact your accountant if unsure of the correct classification" },
    { "Depreciation", "editOngoingCostsDepreciation", &TOngoingCost::Depreciation, &TOngoingCost::SetDepreciation,
        &purchasePrice, 0,
        "Budgeted amount of depreciation to be claimed.  See your accountant to gain a reasonable estimate" },
};

// These four hints have no table row. The constructors and BudgetCostHint both use them, so each
// text is kept in one place.
const char* const kManagementFeesHint
    = "Fees charged by the rental or other property manager, usually charged as a percentage of rent or income "
      "collected.  Contact your adviser to determine an accurate percentage allowance";
const char* const kMaintenanceCostsHint
    = "Normal repairs and maintenance of a non-capital nature.  For tax purposes, this category needs to be limited "
      "to minor repairs rather than replacement of assets.    Contact your accountant if unsure of the correct "
      "classification";
const char* const kClosingTotalHint
    = "Costs, other than the purchase price, associated with your purchase of a property";
const char* const kPurchaseTotalHint = "Purchase Price including closing costs";

// Zero margins let the panel sit flush in its column; callers add a stretch after it so the panel
// stays at the top.
QVBoxLayout* columnLayout(QWidget* view)
{
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// Adds a money figure that is locked and takes no focus, so Tab skips it. It is used for totals,
// whose Bind calls pass an empty writer.
TFigureEdit* readOnlyMoney(TFieldPanel& panel, const QString& caption, const char* name, const QString& hint)
{
    TFigureEdit* edit = panel.AddFigure(caption, name, hint);
    edit->SetMoney(true);
    edit->SetLocked(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

} // namespace

// Searches the closing rows, then the ongoing rows, then the four extra names, and returns the
// first exact match. For example, "editOngoingCostsMiscellaneous" finds the ongoing row's hint,
// while "editPropertyCostsMiscellaneous" finds the closing one. An unknown name gives an empty
// QString.
QString BudgetCostHint(const QString& editName)
{
    for (const TClosingRow& row : kClosingRows)
        if (editName == QLatin1String(row.Edit))
            return QString::fromUtf8(row.Hint);
    for (const TOngoingRow& row : kOngoingRows)
        if (editName == QLatin1String(row.Edit))
            return QString::fromUtf8(row.Hint);
    const std::pair<const char*, const char*> others[] = {
        { "editOngoingCostsPropertyManagementFees", kManagementFeesHint },
        { "editOngoingCostsMaintenanceCosts", kMaintenanceCostsHint },
        { "editPropertyCostsTotal", kClosingTotalHint },
        { "editPurchasePriceTotal", kPurchaseTotalHint },
    };
    for (const auto& [name, hint] : others)
        if (editName == QLatin1String(name))
            return QString::fromUtf8(hint);
    return QString();
}

// services is captured by reference in the calculator lambdas, so it must outlive this view.
TBudgetClosingCostsView::TBudgetClosingCostsView(const TViewServices& services, QWidget* parent)
    : QWidget(parent)
    , cbPropertyCostsSetAllTo(MakeCostTypeCombo("cbPropertyCostsSetAllTo", this))
{
    setObjectName(QStringLiteral("BudgetClosingCostsFrame"));
    auto* panel = new TFieldPanel(QStringLiteral("Closing Costs (1st Yr Only)"), this);
    panel->AddRow(QStringLiteral("Allocate All Closing Costs to"), cbPropertyCostsSetAllTo, nullptr,
        QStringLiteral("Use this option to set all the fields to your desired selection"));
    const QIcon calculatorIcon = StandardIcon(QStyle::SP_FileDialogContentsView);
    for (const TClosingRow& row : kClosingRows) {
        QComboBox* combo = MakeCostTypeCombo(row.Combo, panel);
        TFigureEdit* edit
            = panel->AddFigure(QString::fromUtf8(row.Caption), row.Edit, QString::fromUtf8(row.Hint), {}, combo);
        const TCostOf item = row.Item;
        edit->SetMoney(true);
        edit->SetKeypad(services.UseKeypad);
        // The same writer goes to both the edit's binding and its FundingCheck, so a typed value
        // and a checked value reach the same item.
        const auto write = [item](TBudgetData& budget, Currency value) { item(budget).SetValue(value); };
        // Reads through the item accessor each time, so the edit follows whichever budget m_data
        // points to; with none it shows a default Currency.
        edit->Bind([this, item] { return m_data ? item(*m_data).Value() : Currency(); }, WriterFor(m_data, write));
        edit->SetCheck(FundingCheck(m_data, write));
        // Kind 0 rows get the percentage calculator on the purchase price. It returns the current
        // value unchanged when there is no budget or no Percentage service.
        if (row.DutyKind == 0) {
            edit->AddCalculator(
                calculatorIcon, QStringLiteral("Percentage calculator"), [this, &services](Currency current) {
                    return services.Percentage && m_data ? services.Percentage(current, purchasePrice(*m_data))
                                                         : current;
                });
        } else if (services.DutyTable) {
            // Duty rows get a button only when services.DutyTable is set. Kind 1 (Stamp Duty) is
            // looked up on the purchase price and kind 2 (Mortgage Duty) on the total financed.
            const int kind = row.DutyKind;
            edit->AddCalculator(
                calculatorIcon, QStringLiteral("Duty tables"), [this, &services, kind](Currency current) {
                    if (!m_data)
                        return current;
                    return services.DutyTable(kind, current, kind == 1 ? purchasePrice(*m_data) : financed(*m_data));
                });
        }
        // activated fires only on a user's choice, not on programmatic index changes, so
        // ShowData's updates do not write back. The index is cast straight to TCostType, so the
        // combo's item order must match that type's values.
        connect(combo, &QComboBox::activated, this, [this, item](int index) {
            if (m_data)
                item(*m_data).SetCostType(static_cast<TCostType>(index));
        });
        // Pushed in table order; ShowData relies on that position to reach the matching
        // kClosingRows entry.
        m_costTypes.push_back(combo);
    }
    TFigureEdit* total = readOnlyMoney(
        *panel, QStringLiteral("Closing Costs Total"), "editPropertyCostsTotal", QString::fromUtf8(kClosingTotalHint));
    // Both totals are derived by the model, so they are bound with an empty writer and only change
    // on Refresh.
    total->Bind([this] { return m_data ? m_data->ClosingCosts().TotalClosingCosts() : Currency(); }, {});
    TFigureEdit* price = readOnlyMoney(*panel, QStringLiteral("Purchase Price Total"), "editPurchasePriceTotal",
        QString::fromUtf8(kPurchaseTotalHint));
    price->Bind([this] { return m_data ? m_data->TotalCost() : Currency(); }, {});

    // Every closing cost to one funding, in one change.
    connect(cbPropertyCostsSetAllTo, &QComboBox::activated, this, [this](int index) {
        if (!m_data)
            return;
        TUpdateGuard guard(*m_data);
        m_data->ClosingCosts().SetAllCostTypes(static_cast<TCostType>(index));
    });
    QVBoxLayout* layout = columnLayout(this);
    layout->addWidget(panel);
    layout->addStretch(1);
}

// Sets the combos before refreshing the edits. With no budget it returns at once, so the controls
// keep whatever they last showed.
void TBudgetClosingCostsView::ShowData()
{
    if (!m_data)
        return;
    ShowComboIndex(*cbPropertyCostsSetAllTo, m_data->ClosingCosts().DefaultCostType());
    // Combo i was built from kClosingRows[i], so the same index reads that item's cost type.
    for (size_t row = 0; row < m_costTypes.size(); ++row)
        ShowComboIndex(*m_costTypes[row], kClosingRows[row].Item(*m_data).CostType());
    // findChildren reaches every TFigureEdit under the view, totals included, so a newly added
    // edit needs no separate Refresh call.
    for (TFigureEdit* edit : findChildren<TFigureEdit*>())
        edit->Refresh();
}

// Builds, in screen order, the repayments total, the two percent-or-amount fee pairs, the table
// rows and the totals. As in the closing view, services is kept by reference inside calculator
// lambdas.
TBudgetOngoingCostsView::TBudgetOngoingCostsView(const TViewServices& services, QWidget* parent)
    : QWidget(parent)
    , lblTotalCashCostsValue(new QLabel(this))
{
    setObjectName(QStringLiteral("BudgetOngoingCostsFrame"));
    auto* panel = new TFieldPanel(QStringLiteral("Ongoing Costs Annually"), this);
    TFigureEdit* repayments = readOnlyMoney(*panel, QStringLiteral("Total Loan Repayments"),
        "editOngoingCostsTotalLoanRepayment",
        QStringLiteral("Annual budgeted finance repayments based (for loan and equity) based on the information you "
                       "entered in the loan and equity sections"));
    repayments->Bind([this] { return m_data ? m_data->OngoingCosts().TotalLoanRepayments() : Currency(); }, {});

    // A fee follows the rent by its percentage; at 0 % it is typed.
    const auto feeRows = [this, panel](const QString& caption, const char* percentName, const char* amountName,
                             const QString& percentHint, const QString& hint, auto readPercent, auto writePercent,
                             auto readAmount, auto writeAmount) {
        // The percent edit is made with kPercentRules and named by percentName, then added as its
        // own row with a "%" label. The amount edit follows in a second row under the same
        // caption.
        TFigureEdit* percent = MakeFigure(percentName, kPercentRules, panel);
        percent->setToolTip(percentHint);
        percent->setAccessibleName(caption + QStringLiteral(" percentage"));
        panel->AddRow(caption, percent, new QLabel(QStringLiteral("%"), panel), hint);
        percent->Bind([this, readPercent] { return m_data ? readPercent(m_data->OngoingCosts()) : Currency(); },
            WriterFor(m_data, [writePercent](TBudgetData& b, Currency v) { writePercent(b.OngoingCosts(), v); }));
        TFigureEdit* amount = panel->AddFigure(caption, amountName, hint);
        amount->SetMoney(true);
        amount->Bind([this, readAmount] { return m_data ? readAmount(m_data->OngoingCosts()) : Currency(); },
            WriterFor(m_data, [writeAmount](TBudgetData& b, Currency v) { writeAmount(b.OngoingCosts(), v); }));
        // Only the amount edit is returned; the percent edit is reached later through
        // findChildren.
        return amount;
    };
    // Stored so ShowData can lock this amount while its percentage is set. The amount is read and
    // written through the Weekly accessors.
    editOngoingCostsPropertyManagementFees = feeRows(
        QStringLiteral("Property Management Fees"), "editOngoingCostsPropertyManagementFeesPercent",
        "editOngoingCostsPropertyManagementFees",
        QStringLiteral("Set this to 0 if you want to enter your own Property Management Fee"),
        QString::fromUtf8(kManagementFeesHint), [](const TOngoingCost& o) { return o.PropertyManagementFeesPercent(); },
        [](TOngoingCost& o, Currency v) { o.SetPropertyManagementFeesPercent(v); },
        [](const TOngoingCost& o) { return o.PropertyManagementFeesWeekly(); },
        [](TOngoingCost& o, Currency v) { o.SetPropertyManagementFeesWeekly(v); });
    editOngoingCostsMaintenanceCosts = feeRows(
        QStringLiteral("Maintenance Costs"), "editOngoingCostsMaintenanceCostsPercent",
        "editOngoingCostsMaintenanceCosts",
        QStringLiteral("Set this to 0 if you want to enter your own Maintenance Fee"),
        QString::fromUtf8(kMaintenanceCostsHint), [](const TOngoingCost& o) { return o.MaintenanceCostsPercent(); },
        [](TOngoingCost& o, Currency v) { o.SetMaintenanceCostsPercent(v); },
        [](const TOngoingCost& o) { return o.MaintenanceCostsWeekly(); },
        [](TOngoingCost& o, Currency v) { o.SetMaintenanceCostsWeekly(v); });

    const QIcon calculatorIcon = StandardIcon(QStyle::SP_FileDialogContentsView);
    for (const TOngoingRow& row : kOngoingRows) {
        TFigureEdit* edit = panel->AddFigure(QString::fromUtf8(row.Caption), row.Edit, QString::fromUtf8(row.Hint));
        // The member pointers are copied out of the row, so each lambda carries its own accessor.
        const auto read = row.Read;
        const auto write = row.Write;
        edit->SetMoney(true);
        edit->Bind([this, read] { return m_data ? (m_data->OngoingCosts().*read)() : Currency(); },
            WriterFor(m_data, [write](TBudgetData& budget, Currency value) { (budget.OngoingCosts().*write)(value); }));
        // Rows with a Base get the percentage calculator on that base, such as Other Management
        // Costs on the year's rent and Council Rates on the purchase price.
        if (row.Base) {
            const TBaseOf base = row.Base;
            edit->AddCalculator(
                calculatorIcon, QStringLiteral("Percentage calculator"), [this, &services, base](Currency current) {
                    return services.Percentage && m_data ? services.Percentage(current, base(*m_data)) : current;
                });
        } else if (services.DutyTable) {
            // A land-tax look-up has no amount to start from.
            const int kind = row.DutyKind;
            // This lambda captures no this and does not read m_data; it passes a default Currency
            // as the base.
            edit->AddCalculator(calculatorIcon, QStringLiteral("Duty tables"),
                [&services, kind](Currency current) { return services.DutyTable(kind, current, Currency()); });
        }
    }
    // Runs after the fee and table edits exist, so it reaches them and the repayments total, but
    // not the Ongoing Costs Total created below.
    for (TFigureEdit* edit : findChildren<TFigureEdit*>())
        edit->SetKeypad(services.UseKeypad);

    lblTotalCashCostsValue->setObjectName(QStringLiteral("lblTotalCashCostsValue"));
    lblTotalCashCostsValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The cash-payments figure is a plain label rather than a bound edit, so ShowData sets its
    // text directly.
    panel->AddRow(QStringLiteral("Total Cash Payments"), lblTotalCashCostsValue);
    TFigureEdit* total
        = readOnlyMoney(*panel, QStringLiteral("Ongoing Costs Total"), "editOngoingCostsTotalAnnual", {});
    total->Bind([this] { return m_data ? m_data->OngoingCosts().TotalOngoingFull() : Currency(); }, {});

    QVBoxLayout* layout = columnLayout(this);
    layout->addWidget(panel);
    layout->addStretch(1);
}

// Locks first, then refreshes every edit, then writes the cash label. For example, a management
// percentage of 7 locks its amount edit, and 0 unlocks it for typing.
void TBudgetOngoingCostsView::ShowData()
{
    if (!m_data)
        return;
    const TOngoingCost& ongoing = m_data->OngoingCosts();
    // A fee that follows its percentage cannot be typed over.
    editOngoingCostsPropertyManagementFees->SetLocked(ongoing.PropertyManagementFeesPercent() > Currency());
    editOngoingCostsMaintenanceCosts->SetLocked(ongoing.MaintenanceCostsPercent() > Currency());
    for (TFigureEdit* edit : findChildren<TFigureEdit*>())
        edit->Refresh();
    // Formats the figure with the symbol last given to SetCurrencySymbol.
    lblTotalCashCostsValue->setText(ScreenMoney(ongoing.CashPaymentsFull(), m_symbol));
}

} // namespace pl::ui
