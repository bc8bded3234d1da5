/*
 * Builds the budget's finance column: two loan panels from one builder, one for the budget's Loan
 * and one for its Equity, then a read-only Cash Needed figure. The builder takes a function
 * pointer that picks which TLoan of the budget it edits. It binds each figure to that loan through
 * m_data and stores the panel's controls in m_loan or m_equity. ShowData copies each loan's
 * frequency, type and calculate flag into those stored controls through showLoan, then refreshes
 * every figure. Every handler returns early when no budget is set.
 */
#include "ui/views/budget_finance_view.h"

#include "core/calc/loan_schedule.h"
#include "core/model/budget_data.h"
#include "ui/views/field_panel.h"
#include "ui/views/view_services.h"
#include "ui/widgets/standard_icons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <string_view>

namespace pl::ui {

namespace {

// The repayment frequencies the combo offers, in its order.
constexpr std::array<TFrequency, 3> kFrequencies = { 52, 26, 12 };

// loanOf and equityOf match TLoanOf, which lets one builder serve both panels.
TLoan& loanOf(TBudgetData& budget)
{
    return budget.Loan();
}
TLoan& equityOf(TBudgetData& budget)
{
    return budget.Equity();
}

} // namespace

// m_services is a stored reference, so the services object must outlive the view; the schedule
// button reads it long after construction.
TBudgetFinanceView::TBudgetFinanceView(const TViewServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("BudgetFinancialFrame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildLoanPanel(QStringLiteral("Loan Finance"), "Loan", &loanOf, m_loan));
    layout->addWidget(buildLoanPanel(QStringLiteral("Equity Finance"), "Equity", &equityOf, m_equity));

    auto* cash = new TFieldPanel(QStringLiteral("Cash Needed"), this);
    editPropertyCostsCashNeededTotal
        = cash->AddFigure(QStringLiteral("Cash Needed"), "editPropertyCostsCashNeededTotal",
            QStringLiteral(
                "The amount of cash needed, determined by costs (i.e. deposit plus closing costs) that you have "
                "selected to pay from cash reserves.  This figure is used to calculate the cash-on-cash return"));
    editPropertyCostsCashNeededTotal->SetMoney(true);
    // Read-only: bound with an empty writer, locked and unfocusable, and showing CashNeeded of the
    // current budget.
    editPropertyCostsCashNeededTotal->Bind([this] { return m_data ? m_data->CashNeeded() : Currency(); }, {});
    editPropertyCostsCashNeededTotal->SetLocked(true);
    editPropertyCostsCashNeededTotal->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(cash);
    layout->addStretch(1);
}

// Control names come from prefix; for example, "Equity" gives editEquityRate,
// cbEquityRepaymentFrequency and btnEquitySchedule. The Amount reader keeps the prefix pointer and
// compares its text later, so it must point to lasting storage such as a string literal.
QWidget* TBudgetFinanceView::buildLoanPanel(const QString& title, const char* prefix, TLoanOf loanOf, TLoanPanel& panel)
{
    const QString name = QString::fromLatin1(prefix);
    const auto named = [&name](const char* part) { return (QStringLiteral("edit") + name + QLatin1String(part)); };
    auto* box = new TFieldPanel(title, this);
    box->SetSpokenPrefix(name == QStringLiteral("Loan") ? QStringLiteral("Loan") : QStringLiteral("Equity loan"));

    // Each figure is made with an empty name and renamed at once, so its control name follows the
    // prefix.
    panel.Rate = MakeFigure("", kPercentRules, box);
    panel.Rate->setObjectName(named("Rate"));
    box->AddRow(QStringLiteral("Rate"), panel.Rate, new QLabel(QStringLiteral("%"), box),
        QStringLiteral("Interest rate percentage charged by your financier"));
    panel.Period = MakeFigure("", kYearsRules, box);
    panel.Period->setObjectName(named("Period"));
    box->AddRow(
        QStringLiteral("Period (yrs)"), panel.Period, nullptr, QStringLiteral("The length of your loan term in years"));
    panel.Amount = MakeFigure("", {}, box);
    panel.Amount->setObjectName(named("Amount"));
    box->AddRow(QStringLiteral("Amount"), panel.Amount, nullptr,
        QStringLiteral("Amount of your borrowing as determined by your deposit and closing costs previously entered"));

    panel.Frequency = new QComboBox(box);
    panel.Frequency->setObjectName(QStringLiteral("cb") + name + QStringLiteral("RepaymentFrequency"));
    panel.Frequency->addItems({ QStringLiteral("Weekly"), QStringLiteral("Fortnightly"), QStringLiteral("Monthly") });
    box->AddRow(QStringLiteral("Frequency"), panel.Frequency, nullptr,
        QStringLiteral("Select the frequency of your repayment periods"));
    panel.Type = new QComboBox(box);
    panel.Type->setObjectName(QStringLiteral("cb") + name + QStringLiteral("RepaymentType"));
    panel.Type->addItems({ QStringLiteral("Principal & Interest"), QStringLiteral("Interest Only") });
    // The column may be narrower than the longest type on a small screen.
    panel.Type->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    panel.Type->setMinimumContentsLength(11);
    box->AddRow(QStringLiteral("Type"), panel.Type, nullptr,
        QStringLiteral("Select the type of loan you have – either principal and interest or else interest-only"));
    panel.Repayment = MakeFigure("", {}, box);
    panel.Repayment->setObjectName(named("Repayment"));
    box->AddRow(QStringLiteral("Repayment"), panel.Repayment);
    panel.AlwaysCalculate = new QCheckBox(QStringLiteral("Always Calculate Repayment"), box);
    panel.AlwaysCalculate->setObjectName(QStringLiteral("cb") + name + QStringLiteral("AlwaysCalculateRepayment"));
    panel.AlwaysCalculate->setAccessibleName(name == QStringLiteral("Loan")
            ? QStringLiteral("Always calculate the loan repayment")
            : QStringLiteral("Always calculate the equity loan repayment"));
    box->AddWide(panel.AlwaysCalculate);
    // Only the exact prefix "Loan" counts as the main loan; any other prefix gets the equity texts
    // and schedule kind.
    const bool main = name == QStringLiteral("Loan");
    auto* schedule
        = new QPushButton(main ? QStringLiteral("Loan &Schedule...") : QStringLiteral("Equity Sche&dule..."), box);
    schedule->setObjectName(QStringLiteral("btn") + name + QStringLiteral("Schedule"));
    schedule->setAccessibleName(
        main ? QStringLiteral("Loan schedule of the main loan") : QStringLiteral("Loan schedule of the equity loan"));
    schedule->setToolTip(QStringLiteral("Every repayment of the loan, its events and what extra repayments save"));
    box->AddWide(schedule);
    // With no LoanSchedule service set, the button does nothing.
    connect(schedule, &QPushButton::clicked, this, [this, main] {
        if (m_services.LoanSchedule)
            m_services.LoanSchedule(main ? slMain : slEquity);
    });

    // read turns a TLoan getter into a reader for Bind. The reader looks up the chosen loan on
    // each call and gives a default Currency when there is no budget.
    const auto read = [this, loanOf](Currency (*figure)(const TLoan&)) {
        return [this, loanOf, figure] { return m_data ? figure(loanOf(*m_data)) : Currency(); };
    };
    panel.Rate->Bind(read([](const TLoan& l) { return l.Rate(); }),
        WriterFor(m_data, [loanOf](TBudgetData& d, Currency v) { loanOf(d).SetRate(v); }));
    // TLoan keeps the period as whole years. It is shown through Currency::fromUnits and written
    // back through ld and roundInt32.
    panel.Period->Bind(read([](const TLoan& l) { return Currency::fromUnits(l.Period()); }),
        WriterFor(m_data, [loanOf](TBudgetData& d, Currency v) { loanOf(d).SetPeriod(roundInt32(ld(v))); }));
    panel.Amount->SetMoney(true);
    panel.Amount->Bind(
        [this, prefix] {
            if (!m_data)
                return Currency();
            // Amount comes from the budget rather than the loan, so it is bound with no writer and
            // then locked.
            return prefix == std::string_view("Loan") ? m_data->LoanNeeded() : m_data->EquityNeeded();
        },
        {});
    panel.Amount->SetLocked(true);
    panel.Amount->setFocusPolicy(Qt::NoFocus);
    panel.Repayment->SetMoney(true);
    panel.Repayment->Bind(read([](const TLoan& l) { return l.Repayment(); }),
        WriterFor(m_data, [loanOf](TBudgetData& d, Currency v) { loanOf(d).SetRepayment(v); }));
    // Amount is left out because it is locked and takes no focus.
    for (TFigureEdit* edit : { panel.Rate, panel.Period, panel.Repayment })
        edit->SetKeypad(m_services.UseKeypad);
    // The reload button replaces the typed repayment with the current loan's CalculatedRepayment;
    // without a budget it keeps the current value.
    panel.Repayment->AddCalculator(StandardIcon(QStyle::SP_BrowserReload),
        QStringLiteral("Calculate the repayment now"), [this, loanOf](Currency current) {
            if (!m_data)
                return current;
            TLoan& loan = loanOf(*m_data);
            return loan.CalculatedRepayment();
        });

    // Combo index i maps to kFrequencies[i], so Monthly at index 2 sets 12. An index outside 0 to
    // 2, such as -1 for no selection, is ignored. activated fires only on a user's choice, so
    // showLoan's updates do not write back.
    connect(panel.Frequency, &QComboBox::activated, this, [this, loanOf](int index) {
        if (m_data && index >= 0 && index < static_cast<int>(kFrequencies.size()))
            loanOf(*m_data).SetFrequency(kFrequencies[static_cast<size_t>(index)]);
    });
    connect(panel.Type, &QComboBox::activated, this, [this, loanOf](int index) {
        // The index is cast straight to TRepaymentType, while showLoan shows only rtIO as 1 and
        // any other type as 0.
        if (m_data)
            loanOf(*m_data).SetRepaymentType(static_cast<TRepaymentType>(index));
    });
    // clicked is emitted for a user's click but not for setChecked, so showLoan's update does not
    // trigger this write.
    connect(panel.AlwaysCalculate, &QCheckBox::clicked, this, [this, loanOf](bool checked) {
        if (!m_data)
            return;
        TUpdateGuard guard(*m_data);
        loanOf(*m_data).SetAlwaysCalculateRepayment(checked);
    });
    return box;
}

void TBudgetFinanceView::showLoan(const TLoanPanel& panel, const TLoan& loan)
{
    // A loan whose repayment is always calculated locks its Repayment edit against typing.
    panel.Repayment->SetLocked(loan.AlwaysCalculateRepayment());
    // A frequency the combo does not offer (quarterly) selects nothing rather than
    // leaving the previous property's choice on show.
    const auto frequency = std::find(kFrequencies.begin(), kFrequencies.end(), loan.Frequency());
    // For example, a frequency of 26 is found at position 1 and selects Fortnightly.
    ShowComboIndex(
        *panel.Frequency, frequency == kFrequencies.end() ? -1 : static_cast<int>(frequency - kFrequencies.begin()));
    ShowComboIndex(*panel.Type, loan.RepaymentType() == rtIO ? 1 : 0);
    panel.AlwaysCalculate->setChecked(loan.AlwaysCalculateRepayment());
}

// Shows both loans' combos and checkboxes first, then refreshes every figure, the cash-needed
// total included.
void TBudgetFinanceView::ShowData()
{
    if (!m_data)
        return;
    showLoan(m_loan, m_data->Loan());
    showLoan(m_equity, m_data->Equity());
    for (TFigureEdit* edit : findChildren<TFigureEdit*>())
        edit->Refresh();
}

} // namespace pl::ui
