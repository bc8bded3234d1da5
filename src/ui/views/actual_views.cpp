/*
 * Builds the Actual page's columns from fixed tables of panels and fields, and binds each field to
 * the property's actual data. A column stacks its panels top to bottom. Each field becomes either
 * a right-aligned label or a figure edit whose reader, and optional writer, are lambdas that read
 * the column's m_data when they run. SetData can therefore swap the property without rebuilding
 * any widgets. Typed fields write a new total for their journal type, journal fields are locked
 * and open that type's journal, and figure fields show a TActualFigures member. ShowData refreshes
 * the edits and then recomputes the labels from one TActualFigures.
 */
#include "ui/views/actual_views.h"

#include "core/calc/actual_figures.h"
#include "core/manage/actual_journal.h"
#include "core/model/actual_data.h"
#include "qtcommon/qt_text.h"
#include "ui/views/budget_cost_views.h"
#include "ui/views/field_panel.h"
#include "ui/views/journal_dialog.h"
#include "ui/views/view_services.h"
#include "ui/widgets/number_locale.h"
#include "ui/widgets/standard_icons.h"

#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace pl::ui {

TActualColumnView::TActualColumnView(
    const TViewServices& services, const char* name, const std::vector<TActualPanel>& panels, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
{
    // The name becomes the object name, for example "ActualFinancialFrame". A panel whose title is
    // an empty string is still built, only without a title.
    setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const TActualPanel& panel : panels) {
        auto* box = new TFieldPanel(QString::fromUtf8(panel.Title), this);
        for (const TActualField& field : panel.Fields)
            addField(*box, field);
        layout->addWidget(box);
    }
    // A trailing stretch keeps the panels packed at the top when the column is taller than they
    // are.
    layout->addStretch(1);
}

void TActualColumnView::addField(TFieldPanel& panel, const TActualField& field)
{
    const QString caption = QString::fromUtf8(field.Caption);
    // The control name also sets the accessible name of sale fields:
    // "editPropertyValueSoldLegalCosts" with the caption "Legal Costs" gets "Sale legal costs",
    // which keeps it distinct from the purchase's "Legal Costs".
    const QString name = QString::fromLatin1(field.Name);
    // Only a null hint falls back to BudgetCostHint by control name. An empty string is not null,
    // so the Total Cash Payments row keeps no hint at all.
    const QString hint = field.Hint ? QString::fromUtf8(field.Hint) : BudgetCostHint(name);
    const auto figure = field.Figure;
    // Labels are never figure edits, so the findChildren loops in SetCurrencySymbol and ShowData
    // pass them by. They are tracked in m_labels instead.
    if (field.Kind == TActualKind::Label) {
        auto* label = new QLabel(&panel);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        panel.AddRow(caption, label, nullptr, hint);
        m_labels.emplace_back(label, figure);
        return;
    }
    // Capital appreciation may fall.
    TFigureEdit* edit = panel.AddFigure(caption, field.Name, hint, { .AllowNegative = field.Code == 309 });
    // The sale's costs share captions with the purchase's.
    if (name.contains(QStringLiteral("Sold")))
        edit->setAccessibleName(QStringLiteral("Sale ") + caption.toLower());
    // Every edit on this page shows money, including the figure edits.
    edit->SetMoney(true);
    // The code is copied into each lambda, so every field's closure keeps its own journal type.
    const TJournalItemType code = field.Code;
    switch (field.Kind) {
    case TActualKind::Typed:
        edit->SetKeypad(m_services.UseKeypad);
        // The reader reads m_data when it runs, so it follows whatever SetData last gave the
        // column. Without data it shows a zero Currency.
        edit->Bind([this, code] { return m_data ? m_data->TotalOfType(code) : Currency(); },
            [this, code]() -> TFigureEdit::TWriter {
                // The writer factory runs when a write happens. It takes the data pointer as it is
                // at that moment and returns an empty writer when there is none, so nothing gets
                // written.
                TActualData* target = m_data;
                if (!target)
                    return {};
                // The total is stored with the current local time.
                return [target, code](Currency value) { SetTypeTotal(*target, code, value, nowLocal()); };
            });
        break;
    case TActualKind::Journal: {
        // The total can only be changed through the journal dialog.
        edit->SetLocked(true);
        // An empty writer leaves the edit with no way of writing back.
        edit->Bind([this, code] { return m_data ? m_data->TotalOfType(code) : Currency(); }, {});
        const QString dialog = QString::fromUtf8(field.Dialog);
        edit->AddCalculator(StandardIcon(QStyle::SP_FileDialogListView), QStringLiteral("Journal items"),
            [this, code, dialog](Currency current) {
                // Without data the button opens nothing. Either way the edit's value is returned
                // as it was, and the new total appears on the next refresh.
                if (m_data)
                    ShowJournalItems(
                        *m_data, code, m_symbol, dialog, this, m_services.UseKeypad, m_property, m_services.Prompts);
                // The dialog has written every change itself.
                return current;
            });
        break;
    }
    case TActualKind::Figure:
    case TActualKind::Label:
        // Computed figures take no focus, so tabbing skips them.
        edit->SetLocked(true);
        edit->setFocusPolicy(Qt::NoFocus);
        // Each read builds a fresh TActualFigures over the data and calls the field's member
        // through its pointer, for example &A::NetSaleProceeds.
        edit->Bind([this, figure] { return m_data ? (TActualFigures(*m_data).*figure)() : Currency(); }, {});
        break;
    }
}

void TActualColumnView::SetCurrencySymbol(const std::string& symbol)
{
    // The symbol is kept for the labels and for the journal dialog. Labels pick up a new symbol
    // only at the next ShowData.
    m_symbol = symbol;
    for (TFigureEdit* edit : findChildren<TFigureEdit*>())
        edit->SetCurrencySymbol(symbol);
}

void TActualColumnView::ShowData()
{
    // Without data nothing is refreshed, and the widgets keep their current text.
    if (!m_data)
        return;
    for (TFigureEdit* edit : findChildren<TFigureEdit*>())
        edit->Refresh();
    // One TActualFigures serves every label in this refresh.
    const TActualFigures figures(*m_data);
    for (const auto& [label, figure] : m_labels)
        label->setText(ScreenMoney((figures.*figure)(), m_symbol));
}

namespace {

using A = TActualFigures;
// These one-letter aliases keep each row of the field tables short.
constexpr TActualKind T = TActualKind::Typed;
constexpr TActualKind J = TActualKind::Journal;
constexpr TActualKind F = TActualKind::Figure;

const char* const kPrincipalHint
    = "The actual amount of the TOTAL principal that you paid off the loan during the period.  You should be able to "
      "source this from the various loan statements sent by your financier";
const char* const kInterestHint
    = "The actual amount of the TOTAL interest and fees that you paid off the loan during the period.  You should be "
      "able to source this from the various loan statements sent by your financier";
const char* const kBalanceHint = "The amount of principal outstanding at the end of the period";

} // namespace

// Each row lists caption, control name, journal type, kind, dialog caption, hint and, for figures,
// the member shown. Figure rows carry type 0, no dialog and their member last. The second panel's
// empty title gives an untitled panel under the first.
std::vector<TActualPanel> ActualPropertyCostsPanels()
{
    return {
        { "Property Costs",
            {
                { "Purchase Price", "editPropertyValuePurchasePrice", 301, T, nullptr,
                    "The actual price you paid for the property" },
                { "Deposit", "editPropertyValueDeposit", 302, J, "Deposit", "The actual deposit you paid" },
                { "Sale Price", "editPropertyValueSalePrice", 303, T, nullptr,
                    "The actual price you sold the property for" },
                { "Commission", "editPropertyValueSoldCommission", 304, J, "Commision",
                    "Any commissions resulting from the sale of the property" },
                { "Legal Costs", "editPropertyValueSoldLegalCosts", 305, J, "Legal Costs",
                    "Any legal costs resulting from the sale of the property" },
                { "Finance Payout", "editPropertyValueSoldFinancePayout", 306, J, "Finance Payout",
                    "The amount required to payout any financial commitments owing on the property" },
                { "Other Sale Costs", "editPropertyValueSoldOtherSaleCosts", 307, J, "Other Sale Costs",
                    "Nay other unallocated costs resulting from the sale of the property" },
                { "Net Sale Proceeds", "editPropertyValueSoldOtherNetSaleProceeds", 0, F, nullptr,
                    "The net proceeds from the sale of the propertry", &A::NetSaleProceeds },
            } },
        { "",
            {
                { "Property Value", "editPropertyValuePropertyValue", 308, T, nullptr,
                    "The actual value of the property at the beginning of the period.  Use contract purchase price in "
                    "the first year" },
                { "Capital Appreciation", "editPropertyValueCapitalAppreciation", 309, T, nullptr,
                    "The amount (in dollar terms) that your property appreciated in value by in the current year.  "
                    "You can gain this figure by asking an agent for a market appraisal of value (should be free, but "
                    "be sure to enquire) and subtracting the value from the previous year (or the purchase price + "
                    "closing costs if in the first year)" },
            } },
        { "Annual Cash Receipts",
            {
                { "Annual Rent", "editPropertyIncomeRent", 321, J, "Cash Receipts Rent",
                    "The annual amount of rent you received for the period" },
                { "Annual Other", "editPropertyIncomeOther", 322, J, "Cash Receipts Other",
                    "The annual amount of other income you received, such as refunds and miscellaneous income" },
                { "Tax Benefit", "editPropertyTaxBenefit", 323, J, "Tax Benefit",
                    "The Tax Benefit as calculated by your accountant" },
                { "Total Income", "editPropertyIncomeTotalIncome", 0, F, nullptr, "The total annual income",
                    &A::CashReceipts },
            } },
    };
}

// Every hint here is null, so each field borrows the budget's hint for its control name. The two
// totals at the end are computed figures, not journals.
std::vector<TActualPanel> ActualClosingCostsPanels()
{
    return { { "Closing Costs (1st Yr Only)",
        {
            { "Legal Costs", "editPropertyCostsLegalCosts", 701, J, "Legal Costs", nullptr },
            { "Loan Application Fees", "editPropertyCostsLoanApplicationFees", 702, J, "Loan Application Fees",
                nullptr },
            { "Mortgage Registration", "editPropertyCostsMortgageRegistration", 703, J, "Mortgage Registration",
                nullptr },
            { "Mortgage Duty", "editPropertyCostsMortgageDuty", 704, J, "Mortgage Duty", nullptr },
            { "Mortgage Insurance", "editPropertyCostsMortgageInsurance", 705, J, "Mortgage Insurance", nullptr },
            { "Other Borrowing Costs", "editPropertyCostsOtherBorrowingCosts", 706, J, "Other Borowing Costs",
                nullptr },
            { "Stamp Duty", "editPropertyCostsStampDuty", 707, J, "Stamp Duty", nullptr },
            { "Building Inspections", "editPropertyCostsBuildingInspections", 708, J, "Building Inspections", nullptr },
            { "Initial Repairs", "editPropertyCostsMaintenanceCleanUp", 709, J, "Maintenance", nullptr },
            { "Miscellaneous Costs", "editPropertyCostsMiscellaneous", 710, J, "Miscellaneous", nullptr },
            { "Finders Fee", "editPropertyCostsFindersFee", 711, J, "Finders Fee", nullptr },
            { "Closing Costs Total", "editPropertyCostsTotal", 0, F, nullptr, nullptr, &A::TotalClosingCosts },
            { "Purchase Price Total", "editPurchasePriceTotal", 0, F, nullptr, nullptr, &A::TotalCost },
        } } };
}

// Each balance is a typed total, while interest and principal are journals. Loan and equity rows
// share the same two hints.
std::vector<TActualPanel> ActualFinancePanels()
{
    return {
        { "Loan Finance",
            {
                { "Loan Interest", "editPropertyValueLoanInterest", 802, J, "Loan Interest", kInterestHint },
                { "Loan Principal", "editPropertyValueLoanPrincipal", 803, J, "Loan Principal", kPrincipalHint },
                { "Loan Balance", "editPropertyValueLoanBalance", 804, T, nullptr, kBalanceHint },
            } },
        { "Equity Finance",
            {
                { "Equity Interest", "editPropertyValueEquityInterest", 812, J, "Equity Interest", kInterestHint },
                { "Equity Principal", "editPropertyValueEquityPrincipal", 813, J, "Equity Principal", kPrincipalHint },
                { "Equity Balance", "editPropertyValueEquityBalance", 814, T, nullptr, kBalanceHint },
            } },
        { "Cash Needed",
            {
                { "Cash Amount", "editPropertyValueCash", 821, J, "Cash Needed",
                    "The amount of cash needed, determined by costs (i.e. deposit plus closing costs) that you have "
                    "selected to pay from cash reserves.  This figure is used to calculate the cash-on-cash return" },
            } },
    };
}

// Total Cash Payments is the one Label row. Its empty hint, unlike null, stops the budget's hint
// from being borrowed, and the same holds for Ongoing Costs Total.
std::vector<TActualPanel> ActualOngoingCostsPanels()
{
    return { { "Ongoing Costs Annually",
        {
            { "Total Loan Repayments", "editOngoingCostsTotalLoanRepayment", 0, F, nullptr,
                "Annual actual finance repayments based (for loan and equity) based on the information you entered in "
                "the loan and equity sections",
                &A::TotalLoanRepayments },
            { "Property Management Fees", "editOngoingCostsPropertyManagementFees", 902, J, "Property Management",
                nullptr },
            { "Other Management Costs", "editOngoingCostsOtherManagementCosts", 903, J, "Other Management Costs",
                nullptr },
            { "Body Corporate Fees", "editOngoingCostsBodyCorporateFees", 904, J, "Body Corporate Fees", nullptr },
            { "Council Rates", "editOngoingCostsCouncilRates", 905, J, "Council Rates", nullptr },
            { "Utility Rates", "editOngoingCostsUtilityRates", 906, J, "Utility Rates", nullptr },
            { "Land Tax", "editOngoingCostsLandTax", 907, J, "Land Tax", nullptr },
            { "Insurance Premiums", "editOngoingCostsInsurancePremiums", 908, J, "Insurance Premiums", nullptr },
            { "Maintenance Costs", "editOngoingCostsMaintenanceCosts", 909, J, "Maintenance Costs", nullptr },
            { "Miscellaneous", "editOngoingCostsMiscellaneous", 910, J, "Miscellaneous Costs", nullptr },
            { "Capital Costs", "editOngoingCostsCapitalCosts", 911, J, "Capital Costs", nullptr },
            { "Depreciation", "editOngoingCostsDepreciation", 912, J, "Depreciation",
                "Actual amount of depreciation to be claimed.  See your accountant to gain a final figure" },
            { "Total Cash Payments", "lblTotalCashCostsValue", 0, TActualKind::Label, nullptr, "", &A::CashPayments },
            { "Ongoing Costs Total", "editOngoingCostsTotalAnnual", 0, F, nullptr, "", &A::TotalOngoing },
        } } };
}

} // namespace pl::ui
