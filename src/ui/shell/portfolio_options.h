#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace pl {
class TCurrencyManager;
class TPortfolio;
} // namespace pl

namespace pl::ui {

// The portfolio's options: its title, the month its financial year starts and its
// base and display currencies. "Ok" writes the choices into the portfolio's header;
// a list with nothing chosen leaves its value as it was. "Cancel" writes nothing.
class TFormPortfolio : public QDialog {
    Q_OBJECT
public:
    TFormPortfolio(TPortfolio& portfolio, const TCurrencyManager& currencies, QWidget* parent = nullptr);

    QLineEdit* editTitle;
    QComboBox* cbFinancialYearStart;
    QComboBox* cbBaseCurrency;
    QComboBox* cbDisplayCurrency;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void writeBack();

    TPortfolio& m_portfolio;
};

// Shows the options of a portfolio modally: 1 for "Ok", 2 for "Cancel".
int ShowPortfolioOptions(TPortfolio& portfolio, const TCurrencyManager& currencies, QWidget* parent);

} // namespace pl::ui
