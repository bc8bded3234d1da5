#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QComboBox;
class QLabel;

namespace pl {
class TBudgetData;
} // namespace pl

namespace pl::ui {

class TFigureEdit;
struct TViewServices;

// The hint of a closing or ongoing cost field, by its control name ("" for none): the
// Actual page's fields of the same names share them.
QString BudgetCostHint(const QString& editName);

// The closing costs of the purchase, each with how it is funded, and their totals.
class TBudgetClosingCostsView : public QWidget {
public:
    TBudgetClosingCostsView(const TViewServices& services, QWidget* parent = nullptr);

    void SetData(TBudgetData* budget) { m_data = budget; }
    void ShowData();

private:
    TBudgetData* m_data = nullptr;
    QComboBox* cbPropertyCostsSetAllTo;
    // The funding combo of each row, in screen order.
    std::vector<QComboBox*> m_costTypes;
};

// The yearly costs of holding the property: the loan repayments, the fees that follow
// the rent by a percentage or are typed, the other costs and their totals.
class TBudgetOngoingCostsView : public QWidget {
public:
    TBudgetOngoingCostsView(const TViewServices& services, QWidget* parent = nullptr);

    void SetData(TBudgetData* budget) { m_data = budget; }
    // The symbol of the "Total Cash Payments" label.
    void SetCurrencySymbol(const std::string& symbol) { m_symbol = symbol; }
    void ShowData();

private:
    TBudgetData* m_data = nullptr;
    TFigureEdit* editOngoingCostsPropertyManagementFees;
    TFigureEdit* editOngoingCostsMaintenanceCosts;
    QLabel* lblTotalCashCostsValue;
    std::string m_symbol;
};

} // namespace pl::ui
