// Speed of the property workspace: one edit of a budget figure until every visible
// figure and the Home tab's master summary show it, a change of the display period
// until every grid shows the new period, and the program's start-up to its shown main window beside a
// yardstick in the same run (proplens-cli figures on the large file, a bare Qt Widgets
// window for the typical one). Everything runs on the offscreen platform.
//
// Usage: bench_ui [--typical FILE] [--large FILE] [--thousand FILE] [benchmark options]
#include "core/manage/portfolio.h"
#include "core/manage/portfolio_manager.h"
#include "core/manage/program_session.h"
#include "core/platform/user_prompts.h"
#include "core/reports/report_builders.h"
#include "ui/reports/report_export.h"
#include "ui/reports/report_layout.h"
#include "ui/shell/main_window.h"
#include "ui/views/calculator_frame.h"
#include "ui/views/portfolio_frame.h"
#include "ui/widgets/figure_edit.h"
#include "ui/widgets/figure_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "bench_args.h"
#include "in_turns.h"
#include "xml_baselines.h"

namespace {

namespace fs = std::filesystem;
using pl::ui::TCalculatorFrame;
using pl::ui::TFigureEdit;
using pl::ui::TFormPlensMain;
using pl::ui::TPortfolioFrame;

// A question or message during a benchmark means the set-up is wrong: it is shown on
// stderr and answered "no".
class TBenchPrompts : public pl::TUserPrompts {
public:
    bool confirm(const std::string& caption, const std::string& text, Kind, bool) override
    {
        std::cerr << "bench_ui: unexpected question: " << caption << ": " << text << "\n";
        return false;
    }
    void inform(const std::string& caption, const std::string& text, Kind) override
    {
        std::cerr << "bench_ui: unexpected message: " << caption << ": " << text << "\n";
    }
    bool askText(const std::string& caption, const std::string&, std::string&) override
    {
        std::cerr << "bench_ui: unexpected request for text: " << caption << "\n";
        return false;
    }
};

// Counts the events the application delivers, and the paints among them.
class TEventCounter : public QObject {
public:
    int Events = 0;
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        ++Events;
        if (event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

// Delivers events until a pass delivers none: every posted refresh and repaint done.
void settle(TEventCounter& counter)
{
    for (int pass = 0; pass < 100; ++pass) {
        counter.Events = 0;
        QApplication::processEvents();
        if (counter.Events == 0)
            return;
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Every text of a grid, to tell whether it followed a change.
QString gridText(const pl::ui::TFigureGrid& grid)
{
    QString text;
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c)
            text += grid.CellText(r, c) + QLatin1Char('|');
    return text;
}

// A program folder as the start-up expects it: the options that would otherwise ask at
// start or at exit, and the portfolio file in data/.
fs::path prepareProgramFolder(const std::string& tag, const std::string& portfolio)
{
    const fs::path root = fs::temp_directory_path() / ("proplens-bench-program-" + tag);
    fs::remove_all(root);
    fs::create_directories(root / "conf");
    fs::create_directories(root / "data");
    std::ofstream(root / "conf" / "Config.xml") << "<root>\n    <Options>\n"
                                                   "        <DPIWarn value=\"0\"/>\n"
                                                   "        <ConfirmExit value=\"0\"/>\n"
                                                   "    </Options>\n</root>\n";
    fs::copy_file(portfolio, root / "data" / "20240701000000.xml");
    return root;
}

// A fresh copy of a prepared program folder, so that no run sees another's writes.
void freshCopy(const fs::path& folder, const fs::path& copy)
{
    fs::remove_all(copy);
    fs::copy(folder, copy, fs::copy_options::recursive);
}

// The main window on a fresh program folder with the portfolio file, showing the Budget
// page of the first property of the first portfolio. Window is null (and the benchmark
// skipped) when it does not show. Goes without saving, and takes its folder along.
struct TOpenWorkspace {
    fs::path Folder;
    TBenchPrompts Prompts;
    TEventCounter Counter;
    std::unique_ptr<TFormPlensMain> Window;
    TPortfolioFrame* Frame = nullptr;

    TOpenWorkspace(benchmark::State& state, const std::string& tag, const std::string& fileName)
        : Folder(prepareProgramFolder(tag, fileName))
        , Window(std::make_unique<TFormPlensMain>(Folder.string(), &Prompts))
    {
        Window->show();
        if (!QTest::qWaitForWindowExposed(Window.get()) || Window->PortfolioCount() == 0) {
            state.SkipWithError("the main window did not show the portfolio");
            Window.reset();
            return;
        }
        auto* base = Window->findChild<QTabWidget*>(QStringLiteral("pcBase"));
        base->setCurrentIndex(1);
        Frame = qobject_cast<TPortfolioFrame*>(base->widget(1));
        Frame->SetCurrentIndex(0);
        Frame->Calculator().SetCurrentPage(TCalculatorFrame::Budget);
    }
    ~TOpenWorkspace()
    {
        Window.reset();
        fs::remove_all(Folder);
    }
    TOpenWorkspace(const TOpenWorkspace&) = delete;
    TOpenWorkspace& operator=(const TOpenWorkspace&) = delete;
};

void reportTimes(benchmark::State& state, const std::vector<double>& times)
{
    if (times.empty())
        return;
    state.counters["median_ms"] = median(times);
    state.counters["max_ms"] = *std::max_element(times.begin(), times.end());
}

// One edit of the purchase price on the Budget page of the first property, committed as
// leaving the field commits it, until the events it causes are all delivered: every
// figure on screen follows. The Home tab, out of sight, catches up when it shows (timed
// by HomeShow).
void BudgetEdit(benchmark::State& state, const std::string& fileName, const std::string& size)
{
    TOpenWorkspace open(state, "edit-" + size, fileName);
    if (!open.Window)
        return;
    TFormPlensMain* window = open.Window.get();
    TPortfolioFrame* frame = open.Frame;
    TEventCounter& counter = open.Counter;
    auto* price = frame->findChild<TFigureEdit*>(QStringLiteral("editPropertyCostsPurchasePrice"));
    auto* balance = frame->findChild<TFigureEdit*>(QStringLiteral("editPropertyCostsBalance"));
    auto* summary = window->findChild<pl::ui::TFigureGrid*>(QStringLiteral("asgMasterSummary"));
    if (!price || !balance || !summary || !price->isVisible()) {
        state.SkipWithError("the purchase price is not shown");
        return;
    }
    QApplication::instance()->installEventFilter(&counter);
    settle(counter);

    int edits = 0;
    const auto edit = [&] {
        // Two prices in turn, so that every edit changes the figure.
        price->setText(QString::number(++edits % 2 == 0 ? 512000 : 487500));
        price->setModified(true);
        return price->Commit();
    };
    // The first edit makes the caches and writers the later ones find ready.
    edit();
    settle(counter);

    std::vector<double> times;
    int paints = 0;
    for (auto _ : state) {
        const QString before = balance->text();
        const QString summaryBefore = gridText(*summary);
        counter.Paints = 0;
        const auto start = std::chrono::steady_clock::now();
        const bool wrote = edit();
        settle(counter);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000);
        if (!wrote || balance->text() == before) {
            state.SkipWithError("the edit did not reach the balance");
            break;
        }
        if (summary->isVisible() && gridText(*summary) == summaryBefore) {
            state.SkipWithError("the edit did not reach the Home tab's master summary");
            break;
        }
        times.push_back(ms);
        paints += counter.Paints;
    }
    QApplication::instance()->removeEventFilter(&counter);
    // The property tabs shown: the whole portfolio was loaded.
    state.counters["properties"] = static_cast<double>(frame->ShownTitles().size());
    reportTimes(state, times);
    if (!times.empty())
        state.counters["paints_per_edit"] = static_cast<double>(paints) / static_cast<double>(times.size());
}

// A change of the display period (weekly and monthly in turn) until every grid shows
// the new period: the Budget page's summary and the Home tab's master summary.
void DisplayPeriod(benchmark::State& state, const std::string& fileName, const std::string& size)
{
    TOpenWorkspace open(state, "period-" + size, fileName);
    if (!open.Window)
        return;
    TFormPlensMain* window = open.Window.get();
    TPortfolioFrame* frame = open.Frame;
    TEventCounter& counter = open.Counter;
    auto* period = window->findChild<QComboBox*>(QStringLiteral("cbDivMode"));
    // The Budget page's own strip (the Actual page's strip has the same grid names).
    auto* budgetPage = frame->findChild<QScrollArea*>(QStringLiteral("tsBudget"));
    auto* returns = budgetPage ? budgetPage->findChild<pl::ui::TFigureGrid*>(QStringLiteral("asgCashFlow")) : nullptr;
    auto* summary = window->findChild<pl::ui::TFigureGrid*>(QStringLiteral("asgMasterSummary"));
    if (!period || !returns || !summary || !returns->isVisible()) {
        state.SkipWithError(!period ? "the display period is not shown"
                : !summary          ? "the master summary is not shown"
                : !returns          ? "the Budget page's cash-flow grid is missing"
                                    : "the Budget page's cash-flow grid is hidden");
        return;
    }
    QApplication::instance()->installEventFilter(&counter);
    settle(counter);

    std::vector<double> times;
    int changes = 0;
    for (auto _ : state) {
        const QString returnsBefore = gridText(*returns);
        const QString summaryBefore = gridText(*summary);
        // Weekly (0) and Monthly (2) in turn, as the user picks them.
        const auto start = std::chrono::steady_clock::now();
        const int index = ++changes % 2 == 0 ? 0 : 2;
        period->setCurrentIndex(index);
        emit period->activated(index);
        settle(counter);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000);
        if (gridText(*returns) == returnsBefore || gridText(*summary) == summaryBefore) {
            state.SkipWithError("a grid did not follow the display period");
            break;
        }
        times.push_back(ms);
    }
    QApplication::instance()->removeEventFilter(&counter);
    reportTimes(state, times);
}

// A switch between the first two properties of the portfolio (in turn), on the Budget
// page, until every event it causes is delivered: the page shows the other property.
void PropertySwitch(benchmark::State& state, const std::string& fileName, const std::string& size)
{
    TOpenWorkspace open(state, "switch-" + size, fileName);
    if (!open.Window)
        return;
    TPortfolioFrame* frame = open.Frame;
    TEventCounter& counter = open.Counter;
    if (frame->ShownTitles().size() < 2) {
        state.SkipWithError("the portfolio has fewer than two properties");
        return;
    }
    QApplication::instance()->installEventFilter(&counter);
    settle(counter);
    std::vector<double> times;
    int next = 1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame->SetCurrentIndex(next);
        settle(counter);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000);
        if (frame->CurrentIndex() != next) {
            state.SkipWithError("the property did not change");
            break;
        }
        times.push_back(ms);
        next = 1 - next;
    }
    QApplication::instance()->removeEventFilter(&counter);
    reportTimes(state, times);
}

// The Home tab brought to the front after an edit on the Budget page, until its property
// cards and master summary are shown (every event delivered); the edit and the way back
// to the Budget page are not timed.
void HomeShow(benchmark::State& state, const std::string& fileName, const std::string& size)
{
    TOpenWorkspace open(state, "home-" + size, fileName);
    if (!open.Window)
        return;
    TPortfolioFrame* frame = open.Frame;
    TEventCounter& counter = open.Counter;
    auto* base = open.Window->findChild<QTabWidget*>(QStringLiteral("pcBase"));
    auto* price = frame->findChild<TFigureEdit*>(QStringLiteral("editPropertyCostsPurchasePrice"));
    auto* summary = open.Window->findChild<pl::ui::TFigureGrid*>(QStringLiteral("asgMasterSummary"));
    if (!base || !price || !summary) {
        state.SkipWithError("the Home tab or the purchase price is missing");
        return;
    }
    QApplication::instance()->installEventFilter(&counter);
    settle(counter);
    std::vector<double> times;
    int edits = 0;
    for (auto _ : state) {
        const QString summaryBefore = gridText(*summary);
        price->setText(QString::number(++edits % 2 == 0 ? 512000 : 487500));
        price->setModified(true);
        (void)price->Commit();
        settle(counter);
        const auto start = std::chrono::steady_clock::now();
        base->setCurrentIndex(0);
        settle(counter);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000);
        if (!summary->isVisible()) {
            state.SkipWithError("the master summary did not show");
            break;
        }
        if (gridText(*summary) == summaryBefore) {
            state.SkipWithError("the master summary did not show the edit");
            break;
        }
        times.push_back(ms);
        base->setCurrentIndex(1);
        settle(counter);
    }
    QApplication::instance()->removeEventFilter(&counter);
    reportTimes(state, times);
}

// The program's start-up on a fresh copy of the program folder, in turns with the
// yardstick.
void Startup(benchmark::State& state, const std::string& fileName, const std::string& size, const std::string& bin)
{
    const fs::path folder = prepareProgramFolder("startup-" + size, fileName);
    const fs::path run = fs::temp_directory_path() / ("proplens-bench-run-" + size);
    const std::string window = bin + "/bench_startup_window";
    // A first start writes the shipped settings files and a folder per property: the
    // folder is started once, untimed, so that every timed run is an ordinary start.
    if (pl::bench::RunQuietly(window, { folder.string() }) != 0) {
        state.SkipWithError("the first start failed");
        return;
    }
    fs::remove(folder / ".proplens.lock");
    const auto product = [&] { return pl::bench::RunQuietly(window, { run.string() }) == 0; };
    const auto cliFigures = [&] { return pl::bench::RunQuietly(PL_CLI_PATH, { "figures", fileName }) == 0; };
    const auto bareWindow = [&] { return pl::bench::RunQuietly(bin + "/bench_bare_window", {}) == 0; };
    // The large and thousand-property files are judged against the command line's
    // figures of the same file, the typical one against a bare window.
    const bool large = size != "typical";
    pl::bench::runInTurns(state, large ? 7 : 11, product, large ? std::function<bool()>(cliFigures) : bareWindow,
        [&] { freshCopy(folder, run); });
    fs::remove_all(run);
    fs::remove_all(folder);
}

// The portfolio summary of every open portfolio to a PDF file (rows, layout, writing),
// on the portfolio the main window holds, in turns with proplens-cli figures on the
// same file.
void SummaryPdf(benchmark::State& state, const std::string& fileName, const std::string& size)
{
    TOpenWorkspace workspace(state, "summary-" + size, fileName);
    if (!workspace.Window)
        return;
    pl::TProgramSession& session = workspace.Window->Session();
    const std::string currencyID = session.Config().CurrencyID();
    std::vector<std::string> portfolios;
    for (const auto& portfolio : session.Portfolios().Portfolios())
        portfolios.push_back(portfolio->ID());
    const QString pdf
        = QString::fromStdString((fs::temp_directory_path() / ("proplens-bench-summary-" + size + ".pdf")).string());
    const auto product = [&] {
        const pl::TReport report = pl::PortfolioSummaryReport(
            session.Portfolios(), session.Currencies(), portfolios, false, currencyID, pl::TSummaryDisplay {});
        const pl::ui::TReportLayout layout(report);
        return pl::ui::ExportReport(layout, pl::ui::TReportFormat::Pdf, pdf).empty();
    };
    const auto cliFigures = [&] { return pl::bench::RunQuietly(PL_CLI_PATH, { "figures", fileName }) == 0; };
    pl::bench::runInTurns(state, 7, product, cliFigures);
    fs::remove(pdf.toStdString());
}

void registerFor(const std::string& size, const std::string& fileName, const std::string& bin)
{
    benchmark::RegisterBenchmark(("PropertySwitch/" + size).c_str(),
        [fileName, size](benchmark::State& state) { PropertySwitch(state, fileName, size); })
        ->Iterations(21)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        ("HomeShow/" + size).c_str(), [fileName, size](benchmark::State& state) { HomeShow(state, fileName, size); })
        ->Iterations(11)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BudgetEdit/" + size).c_str(),
        [fileName, size](benchmark::State& state) { BudgetEdit(state, fileName, size); })
        ->Iterations(41)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("DisplayPeriod/" + size).c_str(),
        [fileName, size](benchmark::State& state) { DisplayPeriod(state, fileName, size); })
        ->Iterations(21)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    // The thousand-property file has the targets of its own size: start-up, the Home
    // tab, a switch of property and a budget edit.
    if (size == "thousand") {
        benchmark::RegisterBenchmark(("StartupInTurns/" + size).c_str(),
            [fileName, size, bin](benchmark::State& state) { Startup(state, fileName, size, bin); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        return;
    }
    benchmark::RegisterBenchmark(("SummaryPdfInTurns/" + size).c_str(),
        [fileName, size](benchmark::State& state) { SummaryPdf(state, fileName, size); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("StartupInTurns/" + size).c_str(),
        [fileName, size, bin](benchmark::State& state) { Startup(state, fileName, size, bin); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char* argv[])
{
    // The same platform for this process and for every program it starts.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    auto [files, rest] = pl::bench::SplitBenchArgs(argc, argv);
    if (files.empty()) {
        std::cerr << "Usage: bench_ui [--typical FILE] [--large FILE] [--thousand FILE] [benchmark options]\n";
        return 2;
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // The start-up programs are built beside this one.
    const std::string bin = fs::canonical("/proc/self/exe").parent_path().string();
    for (const auto& [size, fileName] : files)
        registerFor(size, fs::absolute(fileName).string(), bin);

    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
