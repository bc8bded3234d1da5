#pragma once

#include <QMetaObject>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QScrollArea;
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
// adapter and refreshes the pages they touch.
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

    TBudgetFrame& BudgetPage() const { return *m_budget; }
    TActualsFrame& ActualPage() const { return *m_actual; }

signals:
    // The shown property changed in a way the portfolio must hear of.
    void changed();
    // The user chose another page.
    void pageChanged(int page);
    // The user scrolled a page's box.
    void scrolled(int horizontal, int vertical);

private:
    QScrollArea* addPage(QWidget* page, const char* name, const QIcon& icon, int helpContext, const QString& caption);
    void showPopup(const QPoint& position);
    void raiseChanged();
    void refreshAll();

    std::unique_ptr<TViewServices> m_services;
    std::unique_ptr<TDisplayCurrencies> m_currencies;
    std::function<int32_t()> m_financialYearStart;
    QTabWidget* pcCalculator;
    std::array<QScrollArea*, 5> m_boxes {};
    TBudgetFrame* m_budget;
    TActualsFrame* m_actual;
    TDemographicsFrame* m_details;
    THistoryFiguresFrame* m_history;
    TProjectionFrame* m_projection;
    TPropertyAdapter* m_adapter = nullptr;
    QList<QMetaObject::Connection> m_bound;
    bool m_loaded = false;
    bool m_syncing = false;
};

} // namespace pl::ui
