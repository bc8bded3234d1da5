#pragma once

#include <QString>

#include <memory>

class QPrinter;
class QTextDocument;

namespace pl {
struct TChartData;
struct TReportTable;
} // namespace pl

namespace pl::ui {

// A printed report laid out in a text document: pages of tables under titles, printed on
// A4 with 10 mm margins, the report's name at the top of each page and "Page N of M" at
// the foot. Texts go in as plain text, never as markup.
class TReportDocument {
public:
    explicit TReportDocument(const QString& header);
    ~TReportDocument();
    TReportDocument(const TReportDocument&) = delete;
    TReportDocument& operator=(const TReportDocument&) = delete;

    // Starts a new page (except for the first) headed by title.
    void AddPage(const QString& title);
    // A table under the page's title, cells as the rows hold them.
    void AddTable(const pl::TReportTable& table);
    // A chart under what the page holds so far, as wide as the page (three fit on one).
    void AddChart(const pl::TChartData& chart);

    // Prints on printer, set to A4 with 10 mm margins; false when the printer failed.
    bool Print(QPrinter& printer);
    // Prints to a PDF file, no printer needed.
    bool PrintToPdf(const QString& fileName);

    const QTextDocument& Document() const;

private:
    QString m_header;
    std::unique_ptr<QTextDocument> m_document;
    bool m_empty = true;
};

} // namespace pl::ui
