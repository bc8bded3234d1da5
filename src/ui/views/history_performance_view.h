#pragma once

#include "ui/views/history_display.h"

#include <QWidget>

class QCheckBox;
class QPrinter;
class QPushButton;
class QTableWidget;

namespace pl {
class TCalculatorData;
}

namespace pl::ui {

struct TViewServices;

// The "History Performance" page: the years side by side, a budget and an actuals
// column per year as the check boxes choose, each in its own display period. At least
// one kind is always shown: unchecking the last one checks the other again.
class THistoryPerformanceView : public QWidget {
public:
    THistoryPerformanceView(const TViewServices& services, QWidget* parent = nullptr);

    void SetData(pl::TCalculatorData* property);
    void SetCurrencies(const TDisplayCurrencies& currencies);
    // Builds the columns again.
    void ShowData();

    // Writes the columns shown to fileName; empty on success, else the reason.
    std::string SaveTo(const QString& fileName) const;
    bool PrintTo(const QString& fileName) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Spreads the grid's height over its rows.
    void fitRows();
    void boxChanged(QCheckBox* changed, QCheckBox* other);
    bool printOn(QPrinter& printer) const;
    void save();
    void print();
    THistoryDisplay display() const;

    const TViewServices& m_services;
    pl::TCalculatorData* m_data = nullptr;
    TDisplayCurrencies m_currencies;
    QCheckBox* cbShowBudget;
    QCheckBox* cbShowActuals;
    QPushButton* btnPrint;
    QPushButton* btnSave;
    QTableWidget* asgHistoryPerformance;
};

} // namespace pl::ui
