#pragma once

#include "core/platform/progress.h"

#include <QDateTime>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QTextCursor;
class QTextDocument;

namespace pl {
struct TChartData;
struct TReport;
struct TReportTable;
} // namespace pl

namespace pl::ui {

class TReportChartObject;

// Draws one chart of a report into rect (in the page's own units); the default draws the
// chart itself (vector drawing in a PDF).
using TReportChartPainter = std::function<void(QPainter&, const QRectF&, const pl::TChartData&)>;

// Replaces the painter of the charts in printed reports (an empty function restores the
// chart drawing).
void SetReportChartPainter(TReportChartPainter painter);

// A table of report rows appended at cursor: cells as plain text (never markup), bold,
// italic, red, shaded, aligned and spanning as the cells say.
void AppendReportTable(QTextCursor& cursor, const pl::TReportTable& table);

// The paper a report is laid out for: its size and its margins in millimetres.
struct TReportPaper {
    QPageSize Size = QPageSize(QPageSize::A4);
    QMarginsF MarginsMm = QMarginsF(10, 10, 10, 10);
};

// A report laid out for printing: every page of the report (a year, a portfolio) in its
// own text document on the paper (A4 with 10 mm margins unless told), portrait or
// landscape, the report's title and
// the time of printing at the head of each printed page and "Page N of M" at its foot.
// The layout works in units of 1/96 inch whatever it paints on, so the preview, the
// printer, the PDF and the page pictures give the same pages.
class TReportLayout {
public:
    // Takes a copy of report, so the layout never refers back to the figures.
    explicit TReportLayout(
        const pl::TReport& report, QDateTime printed = QDateTime::currentDateTime(), TReportPaper paper = {});
    ~TReportLayout();
    TReportLayout(const TReportLayout&) = delete;
    TReportLayout& operator=(const TReportLayout&) = delete;

    const pl::TReport& Report() const { return *m_report; }
    const QDateTime& Printed() const { return m_printed; }
    const TReportPaper& Paper() const { return m_paper; }
    QString Title() const;
    // Printed pages of the whole report.
    int PageCount() const;
    bool Landscape(int page) const;

    // Prints every page on device (a printer, a PDF writer), setting each page's
    // orientation; a device that cannot turn a page mid-job gets the page scaled to fit.
    // Each page painted is reported to progress (the work always goes on). False when
    // the device failed.
    bool Paint(QPagedPaintDevice& device, const TProgress& progress = {}) const;
    // One printed page as a white picture at dotsPerInch.
    QImage PageImage(int page, int dotsPerInch) const;
    // The whole report in one flowing document (page breaks between the report's pages,
    // pictures as resources named "pl-picture-N", charts by their titles), for HTML and
    // ODT.
    std::unique_ptr<QTextDocument> FlowDocument() const;

private:
    struct TPlacedPage;
    void paintPage(QPainter& painter, int page, const QSizeF& area) const;
    TPlacedPage place(int page) const;

    std::unique_ptr<pl::TReport> m_report;
    QDateTime m_printed;
    TReportPaper m_paper;
    QImage m_layoutDevice;
    std::vector<std::unique_ptr<QTextDocument>> m_documents;
    std::vector<std::unique_ptr<TReportChartObject>> m_charts;
};

} // namespace pl::ui
