#pragma once

#include <functional>

class QWidget;

namespace pl {
class TCalculatorData;
class TProgramSession;
struct THistoryDisplay;
} // namespace pl

namespace pl::ui {

class TdmMainActions;
class TPortfolioFrame;
struct TViewServices;

// The report commands of the menus and the toolbar: each asks what to include where the
// report has a choice, builds the report's rows (showing progress on long ones) and
// opens the preview over the main window.
class TReportCommands {
public:
    // The reports are shown over parent, on the portfolios, currencies and settings of
    // session, with the questions, file choosers and figure options of services.
    // activeTab gives the portfolio tab on screen (none on the Home tab) and divMode the
    // calculation period in periods per year. All must outlive the commands.
    TReportCommands(QWidget& parent, TProgramSession& session, const TViewServices& services,
        std::function<TPortfolioFrame*()> activeTab, std::function<int()> divMode);

    // Runs the commands from the report entries of actions.
    void Connect(TdmMainActions& actions);

    // The reports on the current property (none without one): details with or without
    // the picture gallery; budget or actuals of the years the user chooses; performance
    // of every year with the budget rows, the actual rows or both.
    void PrintPropertyDetails(bool withGallery);
    void PrintPropertyYears(bool actuals);
    void PrintPropertyPerformance(bool includeBudget, bool includeActuals);
    // The summary of the portfolios the user chooses, with or without a total page.
    void PrintPortfolioSummary();

private:
    // The current property and how its reports show amounts; none on the Home tab.
    const TCalculatorData* reportProperty(THistoryDisplay& display) const;

    QWidget& m_parent;
    TProgramSession& m_session;
    const TViewServices& m_services;
    std::function<TPortfolioFrame*()> m_activeTab;
    std::function<int()> m_divMode;
};

} // namespace pl::ui
