#include "ui/shell/report_commands.h"

#include "core/manage/currency_manager.h"
#include "core/manage/portfolio.h"
#include "core/manage/program_session.h"
#include "core/reports/report_builders.h"
#include "qtcommon/progress_bridge.h"
#include "ui/reports/report_preview.h"
#include "ui/reports/report_selection.h"
#include "ui/shell/main_actions.h"
#include "ui/views/history_display.h"
#include "ui/views/portfolio_frame.h"
#include "ui/views/view_services.h"

#include <QProgressDialog>
#include <QTabWidget>

namespace pl::ui {

namespace {

// A progress dialog for a report that may take a while; it shows only when it does.
struct TReportProgress {
    explicit TReportProgress(QWidget* parent)
        : Dialog(QStringLiteral("Preparing the report..."), QStringLiteral("Cancel"), 0, 0, parent)
    {
        Dialog.setWindowTitle(QStringLiteral("Progress"));
        Dialog.setWindowModality(Qt::WindowModal);
        Dialog.setMinimumDuration(400);
        Progress = progressInDialog(Dialog);
    }
    bool Cancelled() const { return Dialog.wasCanceled(); }

    QProgressDialog Dialog;
    TProgress Progress;
};

} // namespace

TReportCommands::TReportCommands(QWidget& parent, TProgramSession& session, const TViewServices& services,
    std::function<TPortfolioFrame*()> activeTab, std::function<int()> divMode)
    : m_parent(parent)
    , m_session(session)
    , m_services(services)
    , m_activeTab(std::move(activeTab))
    , m_divMode(std::move(divMode))
{
}

const TCalculatorData* TReportCommands::reportProperty(THistoryDisplay& display) const
{
    TPortfolioFrame* tab = m_activeTab();
    const TCalculatorData* property = tab ? tab->CurrentProperty() : nullptr;
    if (!property)
        return nullptr;
    // The currencies of the property's own portfolio, whatever tab is active when the
    // report renders.
    display = ScreenDisplay(
        PortfolioCurrencies(tab->Portfolio().Header(), m_session.Currencies()), m_services, m_divMode());
    return property;
}

void TReportCommands::PrintPropertyDetails(bool withGallery)
{
    THistoryDisplay display;
    if (const TCalculatorData* property = reportProperty(display))
        ShowReport(&m_parent, PropertyDetailsReport(*property, property->ImagesFolder(), withGallery),
            m_services.Prompts, m_services.Files);
}

void TReportCommands::PrintPropertyYears(bool actuals)
{
    THistoryDisplay display;
    const TCalculatorData* property = reportProperty(display);
    if (!property)
        return;
    const std::vector<THistoryEntry> years = ChooseReportYears(&m_parent, *property);
    if (years.empty())
        return;
    TReportProgress progress(&m_parent);
    TReport report = actuals ? ActualsReport(*property, years, display, progress.Progress)
                             : BudgetReport(*property, years, display, progress.Progress);
    progress.Dialog.reset();
    if (!progress.Cancelled())
        ShowReport(&m_parent, report, m_services.Prompts, m_services.Files);
}

void TReportCommands::PrintPropertyPerformance(bool includeBudget, bool includeActuals)
{
    THistoryDisplay display;
    if (const TCalculatorData* property = reportProperty(display))
        ShowReport(&m_parent, PerformanceReport(*property, includeBudget, includeActuals, display), m_services.Prompts,
            m_services.Files);
}

void TReportCommands::PrintPortfolioSummary()
{
    TPortfolioChoice choice;
    if (!ChooseReportPortfolios(&m_parent, m_session.Portfolios(), choice) || choice.PortfolioIDs.empty())
        return;
    const std::string currencyID = m_session.Config().CurrencyID();
    TSummaryDisplay display = ScreenSettings(m_services, m_divMode());
    display.Symbol = m_session.Currencies().FindCurrency(currencyID).CurrencySymbol();
    TReportProgress progress(&m_parent);
    TReport report = PortfolioSummaryReport(m_session.Portfolios(), m_session.Currencies(), choice.PortfolioIDs,
        choice.WithTotal, currencyID, display, progress.Progress);
    progress.Dialog.reset();
    if (!progress.Cancelled())
        ShowReport(&m_parent, report, m_services.Prompts, m_services.Files);
}

void TReportCommands::Connect(TdmMainActions& actions)
{
    auto on = [this, &actions](const char* name, auto run) {
        QObject::connect(actions.Action(QString::fromLatin1(name)), &QAction::triggered, &m_parent, run);
    };
    on("actPrintPropertyDetails", [this] { PrintPropertyDetails(false); });
    on("actPrintPropertyDetailsWithGallery", [this] { PrintPropertyDetails(true); });
    on("actPrintPropertyBudget", [this] { PrintPropertyYears(false); });
    on("actPrintPropertyActuals", [this] { PrintPropertyYears(true); });
    on("actPrintPropertyPerformanceBudget", [this] { PrintPropertyPerformance(true, false); });
    on("actPrintPropertyPerformanceActuals", [this] { PrintPropertyPerformance(false, true); });
    on("actPrintPropertyPerformanceAll", [this] { PrintPropertyPerformance(true, true); });
    on("actPrintPortfolioSummary", [this] { PrintPortfolioSummary(); });
}

} // namespace pl::ui
