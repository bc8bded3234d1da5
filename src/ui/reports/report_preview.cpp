/*
 * Runs the modal report preview. The dialog keeps a TReportLayout and a screen-resolution
 * QPrinter. When the QPrintPreviewWidget asks for pages through paintRequested, the whole layout
 * is painted onto that printer under a progress dialog. Toolbar actions print on a fresh
 * high-resolution printer, export after asking for a file name, or build the layout again on new
 * paper, and each one refreshes the page label after it runs. ShowReport either hands the report
 * to the process-wide sink set by SetReportPreviewSink or opens this dialog.
 */
#include "ui/reports/report_preview.h"

#include "core/platform/user_prompts.h"
#include "core/reports/report_document.h"
#include "qtcommon/file_chooser.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/progress_bridge.h"
#include "qtcommon/qt_text.h"
#include "ui/reports/report_layout.h"
#include "ui/widgets/dialog_kit.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace pl::ui {

namespace {

// Keeps the sink in a function-local static so it exists at first use from any file. ShowReport
// checks it on every call, and assigning an empty function brings the preview window back.
std::function<void(const pl::TReport&)>& sinkInUse()
{
    static std::function<void(const pl::TReport&)> sink;
    return sink;
}

// One entry of the Export menu: the format handed to Export, the action's object name and its menu
// caption.
struct TExportEntry {
    TReportFormat Format;
    const char* Name;
    const char* Caption;
};

// The order here is the order of the Export menu, and each entry becomes one action wired to
// Export with its format.
constexpr TExportEntry kExports[] = {
    { TReportFormat::Pdf, "actExportPdf", "PDF Document..." },
    { TReportFormat::Html, "actExportHtml", "Web Page..." },
    { TReportFormat::Text, "actExportText", "Plain Text..." },
    { TReportFormat::Odt, "actExportOdt", "OpenDocument Text..." },
    { TReportFormat::Png, "actExportPng", "PNG Pictures of the Pages..." },
    { TReportFormat::Xlsx, "actExportXlsx", "Workbook..." },
};

// The window's size where the screen has room for it; a smaller screen gets the window
// inside its free area.
constexpr int kPreferredWidth = 900;
constexpr int kPreferredHeight = 760;

// The paper the user chose in the page setup, as the layout takes it.
TReportPaper paperOf(const QPrinter& printer)
{
    // Only the size and the margins pass on, the margins in millimetres as TReportPaper keeps
    // them; the layout decides each page's orientation itself.
    const QPageLayout chosen = printer.pageLayout();
    return { chosen.pageSize(), chosen.margins(QPageLayout::Millimeter) };
}

} // namespace

// Widgets are made in a fixed order: the preview widget and the page label must exist before
// buildTools, which puts the label on the toolbar and wires actions to ppvReport. The layout must
// be non-null, since its title is read at once.
TFormReportPreview::TFormReportPreview(
    std::unique_ptr<TReportLayout> layout, TUserPrompts* prompts, TFileChooser* files, QWidget* parent)
    : QDialog(parent)
    , m_layout(std::move(layout))
    // The preview paints at the screen's resolution: the printer's resolution only makes
    // it slow. Printing and the exports paint at their own, full resolution.
    , m_printer(std::make_unique<QPrinter>(QPrinter::ScreenResolution))
    , m_prompts(prompts)
    , m_files(files)
{
    setObjectName(QStringLiteral("FormReportPreview"));
    setWindowTitle(m_layout->Title());
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    SetHelpContext(*this, help::ReportPreview);
    ppvReport = new QPrintPreviewWidget(m_printer.get(), this);
    ppvReport->setObjectName(QStringLiteral("ppvReport"));
    // paintRequested hands back the printer the widget paints on, and every refresh of the preview
    // paints all pages again through paintPreview.
    connect(
        ppvReport, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) { paintPreview(*printer); });
    // previewChanged fires after the preview changes, such as on a zoom, so the page label is
    // refreshed there as well as after toolbar actions.
    connect(ppvReport, &QPrintPreviewWidget::previewChanged, this, [this] { showPage(); });
    lblPage = new QLabel(this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("tbPreview"));
    layoutBox->addWidget(tools);
    layoutBox->addWidget(ppvReport, 1);
    buildTools();
    fitToScreen();
    // The pages are prepared before the window shows (with progress when that takes a
    // while), so nothing acts on a window whose pages are half made.
    ppvReport->updatePreview();
    // Fitting to the width comes after updatePreview, once the pages exist to be measured.
    ppvReport->fitToWidth();
    showPage();
}

void TFormReportPreview::fitToScreen()
{
    // The parent's screen is used so the window fits the monitor it opens over; without a parent,
    // the primary screen is used.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, the preferred size is taken as the room, so the window comes out 860
    // by 720 after the frame allowance.
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, kPreferredWidth, kPreferredHeight);
    // The frame the window manager adds is left room for as well.
    constexpr int kFrameRoom = 40;
    // For example, on a free area of 1366 by 728 the window becomes 900 by 688, which is 728 less
    // 40.
    resize(
        std::min(kPreferredWidth, room.width() - kFrameRoom), std::min(kPreferredHeight, room.height() - kFrameRoom));
}

void TFormReportPreview::paintPreview(QPrinter& printer)
{
    // A long report shows how far the pages have come while they are prepared.
    QProgressDialog progress(QStringLiteral("Preparing the pages..."), QString(), 0, 0, this);
    progress.setObjectName(QStringLiteral("PreviewProgress"));
    progress.setWindowTitle(QStringLiteral("Progress"));
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only once the painting has run past 300 ms, so short reports never flash
    // it.
    progress.setMinimumDuration(300);
    // There is no cancel button, because the layout's Paint goes on whatever the progress says.
    progress.setCancelButton(nullptr);
    // progressInDialog turns the layout's report of each painted page into a step of this dialog.
    m_layout->Paint(printer, progressInDialog(progress));
}

void TFormReportPreview::PageSetup()
{
    // The dialog edits m_printer, the preview's own printer, so the paper chosen here is the
    // starting point for the next page setup. Cancelling keeps the current layout.
    QPageSetupDialog dialog(m_printer.get(), this);
    dialog.setObjectName(QStringLiteral("PageSetupDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    SetPaper(paperOf(*m_printer));
}

void TFormReportPreview::SetPaper(const TReportPaper& paper)
{
    // The pages are laid out again on the new paper; the report's rows stay as they are.
    m_layout = std::make_unique<TReportLayout>(m_layout->Report(), m_layout->Printed(), paper);
    // updatePreview makes the widget emit paintRequested again, so it paints with the new layout.
    ppvReport->updatePreview();
    showPage();
}

TFormReportPreview::~TFormReportPreview() = default;

void TFormReportPreview::buildTools()
{
    // The toolbar is found by the object name the constructor gave it, so it must exist before
    // buildTools runs.
    auto* tools = findChild<QToolBar*>(QStringLiteral("tbPreview"));
    // Each action made through add refreshes the page label after it runs. add returns the action
    // so a caller can give it a shortcut.
    auto add = [this, tools](const char* name, const QString& caption, const std::function<void()>& run) {
        QAction* action = tools->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, run] {
            run();
            showPage();
        });
        return action;
    };
    add("actPrint", QStringLiteral("&Print..."), [this] { PrintReport(); })->setShortcut(QKeySequence::Print);
    add("actPageSetup", QStringLiteral("Page Set&up..."), [this] { PageSetup(); });
    auto* exportButton = new QToolButton(tools);
    exportButton->setObjectName(QStringLiteral("btnExport"));
    exportButton->setText(QStringLiteral("Export"));
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto* exports = new QMenu(exportButton);
    for (const TExportEntry& entry : kExports) {
        QAction* action = exports->addAction(QString::fromLatin1(entry.Caption));
        action->setObjectName(QString::fromLatin1(entry.Name));
        const TReportFormat format = entry.Format;
        connect(action, &QAction::triggered, this, [this, format] { Export(format); });
    }
    exportButton->setMenu(exports);
    tools->addWidget(exportButton);
    tools->addSeparator();
    // The preview widget numbers its pages from 1.
    add("actFirstPage", QStringLiteral("First"), [this] { ppvReport->setCurrentPage(1); });
    // Previous on page 1 asks for page 0, and Next on the last page asks for one past the end; the
    // widget ignores a page outside 1 to its page count.
    add("actPriorPage", QStringLiteral("Previous"),
        [this] { ppvReport->setCurrentPage(ppvReport->currentPage() - 1); });
    add("actNextPage", QStringLiteral("Next"), [this] { ppvReport->setCurrentPage(ppvReport->currentPage() + 1); });
    add("actLastPage", QStringLiteral("Last"), [this] { ppvReport->setCurrentPage(ppvReport->pageCount()); });
    tools->addWidget(lblPage);
    tools->addSeparator();
    add("actZoomIn", QStringLiteral("Zoom In"), [this] { ppvReport->zoomIn(); });
    add("actZoomOut", QStringLiteral("Zoom Out"), [this] { ppvReport->zoomOut(); });
    add("actFitWidth", QStringLiteral("Page Width"), [this] { ppvReport->fitToWidth(); });
    add("actFitPage", QStringLiteral("Whole Page"), [this] { ppvReport->fitInView(); });
    tools->addSeparator();
    // Close rejects the dialog, which ends the exec in ShowReport.
    add("actClose", QStringLiteral("Close"), [this] { reject(); });
}

void TFormReportPreview::showPage()
{
    // The numbers come from the widget, not from the layout, so they match the pages actually
    // shown.
    lblPage->setText(QStringLiteral(" Page %1 of %2 ").arg(ppvReport->currentPage()).arg(ppvReport->pageCount()));
}

void TFormReportPreview::Export(TReportFormat format)
{
    // An empty name means the user cancelled or there is no file chooser, and nothing is written
    // then.
    const QString fileName = AskReportFileName(m_files, this, format);
    if (fileName.isEmpty())
        return;
    // An empty string means success; any other text is the reason and is shown under the message.
    const std::string error = ExportReport(*m_layout, format, fileName);
    // Without prompts, a failed export passes silently.
    if (!error.empty() && m_prompts)
        m_prompts->inform("Export Report", "The report could not be exported.\n" + error, TUserPrompts::Kind::Error);
}

void TFormReportPreview::PrintReport()
{
    // Printing uses a fresh high-resolution printer rather than the preview's screen-resolution
    // one. Only the paper size carries over, and the print dialog may still change it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(m_layout->Paper().Size);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Paint sets each page's orientation on this printer itself.
    if (!m_layout->Paint(printer) && m_prompts)
        m_prompts->inform("Print", "The report could not be printed.", TUserPrompts::Kind::Error);
}

QString AskReportFileName(TFileChooser* files, QWidget* parent, TReportFormat format)
{
    if (!files)
        return {};
    const QString suffix = ReportFormatSuffix(format);
    TFileRequest request;
    request.Caption = QStringLiteral("Export Report");
    request.Filter = ReportFormatFilter(format);
    request.DefaultSuffix = suffix;
    request.Kind = QStringLiteral("report");
    request.ObjectName = QStringLiteral("ExportDialog");
    QString name = files->save(parent, request);
    // The suffix is added when the name lacks it, compared without regard to case. For example,
    // "june" becomes "june.pdf", "June.PDF" stays as it is, and "june.pd" becomes "june.pd.pdf".
    if (!name.isEmpty() && !name.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
        name += QLatin1Char('.') + suffix;
    return name;
}

void SetReportPreviewSink(std::function<void(const pl::TReport&)> sink)
{
    sinkInUse() = std::move(sink);
}

void ShowReport(QWidget* parent, const pl::TReport& report, TUserPrompts* prompts, TFileChooser* files)
{
    // While a sink is set, it takes the report instead of the window, and no layout is built.
    if (sinkInUse()) {
        sinkInUse()(report);
        return;
    }
    // The layout copies report, lays it out on A4 with 10 mm margins and stamps it with the
    // current time. exec blocks until the window closes.
    TFormReportPreview preview(std::make_unique<TReportLayout>(report), prompts, files, parent);
    preview.exec();
}

} // namespace pl::ui
