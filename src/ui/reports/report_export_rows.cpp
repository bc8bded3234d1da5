// The exports written from the report's rows rather than its printed pages: plain text
// and the workbook.
#include "core/reports/report_document.h"
#include "core/reports/report_text.h"
#include "qtcommon/qt_text.h"
#include "ui/reports/report_export.h"

#include <QSaveFile>

namespace pl::ui {

std::string ExportReportText(const pl::TReport& report, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fromQt(path + QStringLiteral(": ") + file.errorString());
    const std::string text = ReportText(report);
    if (file.write(text.data(), static_cast<qint64>(text.size())) < 0 || !file.commit())
        return fromQt(path + QStringLiteral(": ") + file.errorString());
    return {};
}

std::string ExportReportWorkbook(const pl::TReport& report, const QString& path)
{
    return SaveReportWorkbook(fromQt(path), report);
}

} // namespace pl::ui
