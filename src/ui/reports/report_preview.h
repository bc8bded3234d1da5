#pragma once

#include "ui/reports/report_export.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QPrintPreviewWidget;

namespace pl {
class TUserPrompts;
struct TReport;
} // namespace pl

namespace pl::ui {

class TFileChooser;
class TReportLayout;
struct TReportPaper;

// The preview of a report: its printed pages, paged through and zoomed, printed on a
// printer the user chooses, and exported to PDF, HTML, plain text, ODT, PNG pages or a
// workbook. The pages cannot be edited.
class TFormReportPreview : public QDialog {
    Q_OBJECT
public:
    // Failures of printing and exports are reported through prompts; the exports ask
    // files for their file.
    TFormReportPreview(
        std::unique_ptr<TReportLayout> layout, TUserPrompts* prompts, TFileChooser* files, QWidget* parent = nullptr);
    ~TFormReportPreview() override;

    // Asks for a file name and exports the report to it in format.
    void Export(TReportFormat format);
    // Asks for a printer and prints the report on it.
    void PrintReport();
    // Asks for the paper (size and margins) and lays the pages out on it again.
    void PageSetup();
    // Lays the pages out again on paper and shows them.
    void SetPaper(const TReportPaper& paper);

private:
    void buildTools();
    void showPage();
    // Sizes the window to its preferred size, or to the screen's free area when that is
    // smaller.
    void fitToScreen();
    // Paints every page on the preview's printer, with progress while it takes a while.
    void paintPreview(QPrinter& printer);

    std::unique_ptr<TReportLayout> m_layout;
    std::unique_ptr<QPrinter> m_printer;
    TUserPrompts* m_prompts;
    TFileChooser* m_files;
    QPrintPreviewWidget* ppvReport = nullptr;
    QLabel* lblPage = nullptr;
};

// Asks files where to export a report in format ("Export Report", asking before
// replacing a file, starting where the last report was saved); empty when cancelled or
// without a chooser. The name always ends in the format's suffix.
QString AskReportFileName(TFileChooser* files, QWidget* parent, TReportFormat format);

// Replaces the preview window: while set, ShowReport hands the finished report to sink
// instead (an empty function restores the preview).
void SetReportPreviewSink(std::function<void(const pl::TReport&)> sink);

// Shows report in the preview window (modal) over parent, or hands it to the sink.
void ShowReport(QWidget* parent, const pl::TReport& report, TUserPrompts* prompts, TFileChooser* files);

} // namespace pl::ui
