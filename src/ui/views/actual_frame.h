#pragma once

#include "core/model/currency.h"

#include <QWidget>

#include <array>
#include <memory>
#include <string>

class QGridLayout;

namespace pl {
class TCalculatorData;
} // namespace pl

namespace pl::ui {

class TActualColumnView;
class TActualSummaryView;
struct TViewServices;

// The Actual page of a property: what really happened this year, as totals of the
// journal by type in four columns (property costs, closing costs, finance, ongoing
// costs), each a typed total or a total with the button of its journal, and below
// them the year-to-date summary.
class TActualsFrame : public QWidget {
public:
    TActualsFrame(const TViewServices& services, QWidget* parent = nullptr);
    ~TActualsFrame() override;

    void SetData(TCalculatorData* property);
    // The symbol money is typed and shown with: the portfolio's base currency.
    void SetCurrencySymbol(const std::string& symbol);
    // The summary strip shows money in the display currency.
    void SetDisplayCurrency(Currency baseRate, Currency displayRate, const std::string& symbol);
    // Rereads the four columns, then the summary.
    void ShowData();
    // Rereads the summary alone (the budget's rate and loan-to-value ratio changed).
    void ShowSummary();

protected:
    void showEvent(QShowEvent* event) override;

    // Opens Sell Now on the property (nothing without a property or the sale's tax).
    void SellNow();

private:
    const TViewServices& m_services;
    TCalculatorData* m_data = nullptr;
    std::array<TActualColumnView*, 4> m_columns {};
    std::unique_ptr<TActualSummaryView> m_summary;
};

} // namespace pl::ui
