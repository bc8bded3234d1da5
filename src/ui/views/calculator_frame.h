#pragma once

#include <QMetaObject>
#include <QStyle>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QScrollArea;
class QShowEvent;
class QTabWidget;

namespace pl {
struct TTaxSettings;
class TCurrencyItem;
struct TDisplayCurrencies;
enum TScheduleLoan : uint8_t;
} // namespace pl

namespace pl::ui {

class TActualsFrame;
class THistoryFiguresFrame;
class TBudgetFrame;
class TDemographicsFrame;
class TProjectionFrame;
class TPropertyAdapter;
struct TViewServices;

// The workspace of one property: the Details, Budget, Actual, History and Projection pages on
// tabs at the left, each in a scroll box. A portfolio has one frame, bound in turn to
// the property of each tab it shows; binding hears the property's changes through its
// adapter and refreshes the pages they touch. A page is built the first time it shows
// (or is asked for), so a program with many portfolios starts without building pages
// nobody looked at; a page not built yet has nothing to refresh.
class TCalculatorFrame : public QWidget {
    Q_OBJECT
public:
    enum Page { Details = 0, Budget = 1, Actual = 2, History = 3, Projection = 4 };

    TCalculatorFrame(const TViewServices& services, QWidget* parent = nullptr);
    ~TCalculatorFrame() override;

    // Shows the property of adapter, or nothing. The previous property's pending edit
    // is committed first.
    void Bind(TPropertyAdapter* adapter);
    TPropertyAdapter* Bound() const { return m_adapter; }
    // The portfolio's base currency (money is typed in it) and display currency (the
    // summaries show money in it).
    void SetCurrencies(const TCurrencyItem& base, const TCurrencyItem& display);
    // Where the month the portfolio's financial year starts in is read (1 January
    // without it).
    void SetFinancialYearStart(std::function<int32_t()> month) { m_financialYearStart = std::move(month); }

    // Ends a suspension and refreshes every page.
    void ShowAll();
    // Raises no changed() until the next ShowAll or binding.
    void SuspendRefresh() { m_loaded = false; }

    int CurrentPage() const;
    // The help context of the page shown.
    int HelpContext() const;
    void SetCurrentPage(int page);
    // Scrolls every page's box to the given position.
    void SyncScroll(int horizontal, int vertical);
    // Replaces the property's journal by its budget, after asking.
    void CopyBudgetToActual();
    // Opens the Loan Schedule of the shown property's loan, pending edits committed
    // first; nothing without a property.
    void ShowLoanSchedule(TScheduleLoan loan);
    // Opens the shown property's depreciation schedule with the tax settings; once it
    // closes, a property taking its Depreciation from the schedule gets the year's
    // total in its budget and journal.
    void ShowDepreciationSchedule(const TTaxSettings& settings);

    // The Budget and Actual pages, built now when they were not yet.
    TBudgetFrame& BudgetPage();
    TActualsFrame& ActualPage();
    // Whether the page was built (it has shown or was asked for).
    bool PageBuilt(int page) const;

signals:
    // The shown property changed in a way the portfolio must hear of.
    void changed();
    // The user chose another page.
    void pageChanged(int page);
    // The user scrolled a page's box.
    void scrolled(int horizontal, int vertical);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addPage(const char* name, const char* drawing, int helpContext, const QString& caption);
    // Builds the page when it was not yet: bound to the property shown, in the
    // portfolio's currencies, showing its figures.
    void ensurePage(int page);
    QWidget* makePage(int page);
    // The portfolio's currencies given to every page built, once they are known.
    void applyCurrencies();
    void showPopup(const QPoint& position);
    void raiseChanged();
    void refreshAll();
    // The History and Projection pages' figures again, when those pages are built.
    void showHistory();
    void showProjection();

    std::unique_ptr<TViewServices> m_services;
    std::unique_ptr<TDisplayCurrencies> m_currencies;
    bool m_currenciesSet = false;
    std::function<int32_t()> m_financialYearStart;
    QTabWidget* pcCalculator;
    std::array<QScrollArea*, 5> m_boxes {};
    // The name of each page's drawing, drawn on its tab when the frame first shows.
    std::array<const char*, 5> m_drawings {};
    bool m_iconsShown = false;
    TBudgetFrame* m_budget = nullptr;
    TActualsFrame* m_actual = nullptr;
    TDemographicsFrame* m_details = nullptr;
    THistoryFiguresFrame* m_history = nullptr;
    TProjectionFrame* m_projection = nullptr;
    TPropertyAdapter* m_adapter = nullptr;
    QList<QMetaObject::Connection> m_bound;
    bool m_loaded = false;
    bool m_syncing = false;
};

} // namespace pl::ui
