#pragma once

#include <QWidget>

#include <string>

class QCheckBox;
class QComboBox;

namespace pl {
class TBudgetData;
class TLoan;
} // namespace pl

namespace pl::ui {

class TFigureEdit;
struct TViewServices;

// The finance column of the budget: the loan and the equity loan (rate, term, amount,
// repayment frequency and type, the repayment and whether it is always calculated)
// and the cash needed.
class TBudgetFinanceView : public QWidget {
public:
    TBudgetFinanceView(const TViewServices& services, QWidget* parent = nullptr);

    void SetData(TBudgetData* budget) { m_data = budget; }
    void ShowData();

private:
    // The controls of one loan panel.
    struct TLoanPanel {
        TFigureEdit* Rate = nullptr;
        TFigureEdit* Period = nullptr;
        TFigureEdit* Amount = nullptr;
        QComboBox* Frequency = nullptr;
        QComboBox* Type = nullptr;
        TFigureEdit* Repayment = nullptr;
        QCheckBox* AlwaysCalculate = nullptr;
    };
    using TLoanOf = TLoan& (*)(TBudgetData&);

    QWidget* buildLoanPanel(const QString& title, const char* prefix, TLoanOf loanOf, TLoanPanel& panel);
    void showLoan(const TLoanPanel& panel, const TLoan& loan);

    const TViewServices& m_services;
    TBudgetData* m_data = nullptr;
    TLoanPanel m_loan;
    TLoanPanel m_equity;
    TFigureEdit* editPropertyCostsCashNeededTotal;
};

} // namespace pl::ui
