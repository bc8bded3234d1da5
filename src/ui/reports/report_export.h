#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace pl {
struct TReport;
}

namespace pl::ui {

class TReportLayout;

// The files a report is exported to.
enum class TReportFormat : uint8_t { Pdf, Html, Text, Odt, Png, Xlsx };

// The file name ending of a format ("pdf") and its filter in a file dialog.
QString ReportFormatSuffix(TReportFormat format);
QString ReportFormatFilter(TReportFormat format);

// Writes the report laid out in layout to path: PDF (text stays text, fonts embedded),
// HTML (one file, pictures inside), plain text, ODT, PNG pages (one file per page, named
// path without ".png" + "-N.png") or a workbook (one sheet per page). Every file is
// written to a temporary name beside its target and renamed over it only when complete,
// so a failure leaves an earlier file as it was. Returns an empty string on success,
// else the reason.
std::string ExportReport(const TReportLayout& layout, TReportFormat format, const QString& path);

// The names of the page pictures ExportReport writes for path, in page order.
QString ReportPageFileName(const QString& path, int page);

// The plain text and workbook exports, written from the report's rows.
std::string ExportReportText(const pl::TReport& report, const QString& path);
std::string ExportReportWorkbook(const pl::TReport& report, const QString& path);

} // namespace pl::ui
