#include "ui/reports/report_preview.h"

#include "core/platform/user_prompts.h"
#include "core/reports/report_document.h"
#include "qtcommon/file_chooser.h"
#include "qtcommon/qt_text.h"
#include "ui/reports/report_layout.h"

#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace pl::ui {

namespace {

std::function<void(const pl::TReport&)>& sinkInUse()
{
    static std::function<void(const pl::TReport&)> sink;
    return sink;
}

struct TExportEntry {
    TReportFormat Format;
    const char* Name;
    const char* Caption;
};

constexpr TExportEntry kExports[] = {
    { TReportFormat::Pdf, "actExportPdf", "PDF Document..." },
    { TReportFormat::Html, "actExportHtml", "Web Page..." },
    { TReportFormat::Text, "actExportText", "Plain Text..." },
    { TReportFormat::Odt, "actExportOdt", "OpenDocument Text..." },
    { TReportFormat::Png, "actExportPng", "PNG Pictures of the Pages..." },
    { TReportFormat::Xlsx, "actExportXlsx", "Workbook..." },
};

} // namespace

TFormReportPreview::TFormReportPreview(
    std::unique_ptr<TReportLayout> layout, TUserPrompts* prompts, TFileChooser* files, QWidget* parent)
    : QDialog(parent)
    , m_layout(std::move(layout))
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , m_prompts(prompts)
    , m_files(files)
{
    setObjectName(QStringLiteral("FormReportPreview"));
    setWindowTitle(m_layout->Title());
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    ppvReport = new QPrintPreviewWidget(m_printer.get(), this);
    ppvReport->setObjectName(QStringLiteral("ppvReport"));
    connect(ppvReport, &QPrintPreviewWidget::paintRequested, this,
        [this](QPrinter* printer) { m_layout->Paint(*printer); });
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
    resize(900, 760);
    ppvReport->fitToWidth();
}

TFormReportPreview::~TFormReportPreview() = default;

void TFormReportPreview::buildTools()
{
    auto* tools = findChild<QToolBar*>(QStringLiteral("tbPreview"));
    auto add = [this, tools](const char* name, const QString& caption, const std::function<void()>& run) {
        QAction* action = tools->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, run] {
            run();
            showPage();
        });
        return action;
    };
    add("actPrint", QStringLiteral("Print..."), [this] { PrintReport(); });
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
    add("actFirstPage", QStringLiteral("First"), [this] { ppvReport->setCurrentPage(1); });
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
    add("actClose", QStringLiteral("Close"), [this] { reject(); });
}

void TFormReportPreview::showPage()
{
    lblPage->setText(QStringLiteral(" Page %1 of %2 ").arg(ppvReport->currentPage()).arg(ppvReport->pageCount()));
}

void TFormReportPreview::Export(TReportFormat format)
{
    const QString fileName = AskReportFileName(m_files, this, format);
    if (fileName.isEmpty())
        return;
    const std::string error = ExportReport(*m_layout, format, fileName);
    if (!error.empty() && m_prompts)
        m_prompts->inform("Export Report", "The report could not be exported.\n" + error, TUserPrompts::Kind::Error);
}

void TFormReportPreview::PrintReport()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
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
    if (sinkInUse()) {
        sinkInUse()(report);
        return;
    }
    TFormReportPreview preview(std::make_unique<TReportLayout>(report), prompts, files, parent);
    preview.exec();
}

} // namespace pl::ui
