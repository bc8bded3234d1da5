#include "ui/calculators/loan_repayments_dialog.h"

#include "core/calc/loan_comparison.h"
#include "core/model/number_format.h"
#include "qtcommon/help_viewer.h"
#include "ui/widgets/dialog_kit.h"
#include "ui/widgets/number_locale.h"
#include "ui/widgets/screen_fitting.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pl::ui {

namespace {

constexpr const char* kRows[] = { "Weekly", "Fortnightly", "Monthly", "Yearly" };

QLabel* heading(QWidget& parent, const char* text)
{
    auto* label = new QLabel(QString::fromUtf8(text), &parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QString name(const char* stem, int loan)
{
    return QString::fromLatin1(stem) + QString::number(loan);
}

} // namespace

TFormRepayments::TFormRepayments(TKeypadSwitch useKeypad, QWidget* parent)
    : QDialog(parent)
{
    setUpCalculator(*this, "FormRepayments", "Repayments", help::LoanRepayments);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    // Columns: captions, loan 1 (two columns), ">", loan 2 (two columns).
    const int firstColumn[2] = { 1, 4 };
    const char* inputs[] = { "Amount", "Rate", "Period" };
    for (int row = 0; row < 3; ++row)
        grid->addWidget(new QLabel(QString::fromUtf8(inputs[row]), this), row + 1, 0);
    for (int i = 0; i < 2; ++i) {
        TLoanColumn& loan = m_loans[static_cast<size_t>(i)];
        const int column = firstColumn[i];
        grid->addWidget(heading(*this, i == 0 ? "Loan 1" : "Loan 2"), 0, column, 1, 2);
        loan.Amount = calculatorInput(*this, "", useKeypad);
        loan.Rate = calculatorInput(*this, "", useKeypad);
        // The term is rounded to whole years, so the keypad offers no decimal point.
        loan.Period = calculatorInput(*this, "", useKeypad, {}, true);
        loan.Amount->setObjectName(name("editAmount", i + 1));
        loan.Rate->setObjectName(name("editRate", i + 1));
        loan.Period->setObjectName(name("editPeriod", i + 1));
        grid->addWidget(loan.Amount, 1, column, 1, 2);
        grid->addWidget(loan.Rate, 2, column, 1, 2);
        grid->addWidget(loan.Period, 3, column, 1, 2);
        grid->addWidget(heading(*this, "Minimum\nP & I"), 4, column);
        grid->addWidget(heading(*this, "Minimum\nI Only"), 4, column + 1);
        for (int row = 0; row < 4; ++row) {
            // editMonthlyPI1, editMonthlyIO1, ...
            const QString stem = QStringLiteral("edit") + QString::fromLatin1(kRows[row]);
            loan.PrincipalAndInterest[static_cast<size_t>(row)] = calculatorResult(*this, "");
            loan.PrincipalAndInterest[static_cast<size_t>(row)]->setObjectName(stem + "PI" + QString::number(i + 1));
            loan.InterestOnly[static_cast<size_t>(row)] = calculatorResult(*this, "");
            loan.InterestOnly[static_cast<size_t>(row)]->setObjectName(stem + "IO" + QString::number(i + 1));
            grid->addWidget(loan.PrincipalAndInterest[static_cast<size_t>(row)], row + 5, column);
            grid->addWidget(loan.InterestOnly[static_cast<size_t>(row)], row + 5, column + 1);
        }
        for (TNumberEdit* input : { loan.Amount, loan.Rate, loan.Period })
            connect(input, &QLineEdit::textChanged, this, [this, &loan] { recalculate(loan); });
        recalculate(loan);
    }
    for (int row = 0; row < 4; ++row)
        grid->addWidget(new QLabel(QString::fromLatin1(kRows[row]), this), row + 5, 0);
    QPushButton* copy = DialogButton("btnCopy", ">", this);
    copy->setToolTip(QStringLiteral("Copy loan 1 to loan 2"));
    copy->setMaximumWidth(32);
    grid->addWidget(copy, 1, 3, 3, 1);
    connect(copy, &QPushButton::clicked, this, &TFormRepayments::copyLoan);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(okCancelRow(*this, false));
    ScaleDialog(*this);
}

void TFormRepayments::recalculate(TLoanColumn& loan)
{
    // Text that is not a number counts as 0; the field shows that it was refused.
    const TLoanComparison repayments = CompareLoan(loan.Amount->Value(), loan.Rate->Value(), loan.Period->Value());
    for (size_t row = 0; row < repayments.Rows.size(); ++row) {
        // Already whole units (ties to even): the pattern only prints them.
        const TLoanRow& shown = repayments.Rows[row];
        loan.PrincipalAndInterest[row]->setText(
            ScreenNumber(Currency::fromUnits(shown.PrincipalAndInterestUnits), patterns::Whole));
        loan.InterestOnly[row]->setText(ScreenNumber(Currency::fromUnits(shown.InterestOnlyUnits), patterns::Whole));
    }
}

void TFormRepayments::copyLoan()
{
    m_loans[1].Amount->setText(m_loans[0].Amount->text());
    m_loans[1].Rate->setText(m_loans[0].Rate->text());
    m_loans[1].Period->setText(m_loans[0].Period->text());
}

void ShowLoanRepayments(const TKeypadSwitch& useKeypad, QWidget* parent)
{
    TFormRepayments dialog(useKeypad, parent);
    dialog.exec();
}

} // namespace pl::ui
