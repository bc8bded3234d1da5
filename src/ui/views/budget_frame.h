#pragma once

#include "core/model/currency.h"

#include <QWidget>

#include <memory>
#include <string>

class QFrame;
class QGridLayout;
class QRadioButton;
class QToolButton;

namespace pl {
class TCalculatorData;
} // namespace pl

namespace pl::ui {

class TBudgetClosingCostsView;
class TBudgetFinanceView;
class TBudgetOngoingCostsView;
class TBudgetPropertyCostsView;
class TBudgetSummaryView;
struct TViewServices;

// The Budget page of a property: the Budget / What If switch over the property costs,
// then the closing costs, the finance and the ongoing costs in columns. Every view edits the property's one budget
// object; the switch swaps the figures inside it, so the views never rebind for it.
class TBudgetFrame : public QWidget {
public:
    TBudgetFrame(const TViewServices& services, QWidget* parent = nullptr);
    ~TBudgetFrame() override;

    void SetData(TCalculatorData* property);
    // The symbol money is typed and shown with: the portfolio's base currency.
    void SetCurrencySymbol(const std::string& symbol);
    // The summary strip shows money in the display currency.
    void SetDisplayCurrency(Currency baseRate, Currency displayRate, const std::string& symbol);
    // Rereads every figure and the mode.
    void ShowData();

    // The grid the columns sit in; the cost views and the summary join it.
    QGridLayout& Columns() const { return *m_columns; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void modeClicked();
    void showMode();

    TCalculatorData* m_data = nullptr;
    QFrame* pnlMode;
    QRadioButton* rbBudget;
    QRadioButton* rbWhatIf;
    QToolButton* sbReset;
    QToolButton* sbAccept;
    TBudgetPropertyCostsView* m_propertyCosts;
    TBudgetClosingCostsView* m_closingCosts;
    TBudgetFinanceView* m_finance;
    TBudgetOngoingCostsView* m_ongoingCosts;
    std::unique_ptr<TBudgetSummaryView> m_summary;
    QGridLayout* m_columns;
};

} // namespace pl::ui
