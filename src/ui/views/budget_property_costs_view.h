#pragma once

#include <QWidget>

#include <string>

class QComboBox;

namespace pl {
class TBudgetData;
} // namespace pl

namespace pl::ui {

class TFigureEdit;
struct TViewServices;

// The left column of the budget: purchase price, deposit and balance with how each is
// funded, the estimated value and the weekly cash receipts.
class TBudgetPropertyCostsView : public QWidget {
public:
    TBudgetPropertyCostsView(const TViewServices& services, QWidget* parent = nullptr);

    void SetData(TBudgetData* budget) { m_data = budget; }
    void ShowData();

private:
    TBudgetData* m_data = nullptr;
    TFigureEdit* editPropertyCostsPurchasePrice;
    TFigureEdit* editPropertyCostsDepositPercent;
    TFigureEdit* editPropertyCostsDeposit;
    QComboBox* cbPropertyCostsDeposit;
    TFigureEdit* editPropertyCostsBalance;
    QComboBox* cbPropertyCostsBalance;
    TFigureEdit* editPropertyCostsEstMarketValue;
    TFigureEdit* editPropertyCostsEstCapitalAppreciation;
    TFigureEdit* editRentWeeklyRent;
    TFigureEdit* editRentExpectedOccupancy;
    TFigureEdit* editRentExpectedOccupancyPercent;
    TFigureEdit* editRentAdjustedWeeklyRental;
    TFigureEdit* editRentOtherIncome;
    TFigureEdit* editRentTaxBenefit;
};

} // namespace pl::ui
