#pragma once

#include "ui/views/history_display.h"

#include <QWidget>

#include <memory>
#include <string>

class QLabel;
class QPrinter;
class QPushButton;
class QShowEvent;

namespace pl {
class TCalculatorData;
struct TChartData;
struct TProjectionReport;
} // namespace pl

namespace pl::ui {

class TChartView;
class TFigureGrid;
class TProjectionAssumptionsView;
struct TViewServices;

// The Projection page of a property: the assumptions of a hold-period projection, the
// exit and return, the chart of equity, loans and cash flow, the years one by one and
// the stress test, with Print and Save. The page works its figures out only while it is
// shown: a change while it is hidden marks it out of date, and it catches up as it shows.
class TProjectionFrame : public QWidget {
public:
    TProjectionFrame(const TViewServices& services, QWidget* parent = nullptr);
    ~TProjectionFrame() override;

    // The property shown (not owned); nullptr shows nothing.
    void SetData(pl::TCalculatorData* property);
    void SetCurrencies(const TDisplayCurrencies& currencies);
    // The budget, the assumptions or the display changed: shows the page again now if
    // it is visible, else when it next shows.
    void ShowData();

    // The chart's data as last shown.
    const pl::TChartData& Chart() const;
    // Writes the page to a workbook; empty on success, else the reason.
    std::string SaveTo(const QString& fileName) const;
    // Prints the page to a PDF file.
    bool PrintTo(const QString& fileName) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void fitHeight(TFigureGrid& grid) const;
    void save();
    void print();
    bool printPage(QPrinter& printer) const;
    pl::TProjectionReport build() const;
    THistoryDisplay display() const;

    const TViewServices& m_services;
    pl::TCalculatorData* m_data = nullptr;
    TDisplayCurrencies m_currencies;
    std::unique_ptr<pl::TProjectionReport> m_report;
    bool m_stale = true;
    TProjectionAssumptionsView* m_assumptions;
    TFigureGrid* asgProjectionReturn;
    QLabel* lblProjectionNotes;
    TChartView* chProjection;
    TFigureGrid* asgProjectionYears;
    TFigureGrid* asgProjectionStress;
    QPushButton* btnProjectionSave;
    QPushButton* btnProjectionPrint;
};

} // namespace pl::ui
