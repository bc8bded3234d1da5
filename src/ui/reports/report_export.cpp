#include "ui/reports/report_export.h"

#include "qtcommon/qt_text.h"
#include "ui/reports/report_layout.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QUrl>

namespace pl::ui {

namespace {

std::string failed(const QSaveFile& file)
{
    return fromQt(file.fileName() + QStringLiteral(": ") + file.errorString());
}

// Opens file for writing to its temporary name; the reason when it cannot.
std::string open(QSaveFile& file)
{
    return file.open(QIODevice::WriteOnly) ? std::string() : failed(file);
}

std::string commit(QSaveFile& file)
{
    return file.commit() ? std::string() : failed(file);
}

std::string writePdf(const TReportLayout& layout, QSaveFile& file)
{
    QPdfWriter writer(&file);
    writer.setTitle(layout.Title());
    writer.setCreator(QStringLiteral("Proplens"));
    if (!layout.Paint(writer))
        return fromQt(file.fileName()) + ": the report could not be laid out";
    return {};
}

// The document's HTML with its pictures written into the file as data addresses.
QByteArray selfContainedHtml(const QTextDocument& document)
{
    QString html = document.toHtml();
    static const QRegularExpression picture(QStringLiteral("src=\"(pl-picture-\\d+)\""));
    QString result;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = picture.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += html.mid(from, match.capturedStart() - from);
        const QImage image = document.resource(QTextDocument::ImageResource, QUrl(match.captured(1))).value<QImage>();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        result += QStringLiteral("src=\"data:image/png;base64,") + QString::fromLatin1(png.toBase64()) + '"';
        from = match.capturedEnd();
    }
    result += html.mid(from);
    return result.toUtf8();
}

std::string writePages(const TReportLayout& layout, const QString& path)
{
    for (int page = 0; page < layout.PageCount(); ++page) {
        QSaveFile file(ReportPageFileName(path, page));
        std::string error = open(file);
        if (error.empty() && !layout.PageImage(page, 150).save(&file, "PNG"))
            error = failed(file);
        if (error.empty())
            error = commit(file);
        if (!error.empty())
            return error;
    }
    return {};
}

} // namespace

QString ReportFormatSuffix(TReportFormat format)
{
    switch (format) {
    case TReportFormat::Pdf:
        return QStringLiteral("pdf");
    case TReportFormat::Html:
        return QStringLiteral("html");
    case TReportFormat::Text:
        return QStringLiteral("txt");
    case TReportFormat::Odt:
        return QStringLiteral("odt");
    case TReportFormat::Png:
        return QStringLiteral("png");
    case TReportFormat::Xlsx:
        return QStringLiteral("xlsx");
    }
    return {};
}

QString ReportFormatFilter(TReportFormat format)
{
    switch (format) {
    case TReportFormat::Pdf:
        return QStringLiteral("PDF documents (*.pdf)");
    case TReportFormat::Html:
        return QStringLiteral("Web pages (*.html)");
    case TReportFormat::Text:
        return QStringLiteral("Text files (*.txt)");
    case TReportFormat::Odt:
        return QStringLiteral("OpenDocument text (*.odt)");
    case TReportFormat::Png:
        return QStringLiteral("PNG pictures (*.png)");
    case TReportFormat::Xlsx:
        return QStringLiteral("Workbooks (*.xlsx)");
    }
    return {};
}

QString ReportPageFileName(const QString& path, int page)
{
    QString base = path;
    if (base.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        base.chop(4);
    return base + QStringLiteral("-%1.png").arg(page + 1);
}

std::string ExportReport(const TReportLayout& layout, TReportFormat format, const QString& path)
{
    if (format == TReportFormat::Png)
        return writePages(layout, path);
    if (format == TReportFormat::Text)
        return ExportReportText(layout.Report(), path);
    if (format == TReportFormat::Xlsx)
        return ExportReportWorkbook(layout.Report(), path);
    QSaveFile file(path);
    std::string error = open(file);
    if (!error.empty())
        return error;
    if (format == TReportFormat::Pdf) {
        error = writePdf(layout, file);
    } else if (format == TReportFormat::Html) {
        if (file.write(selfContainedHtml(*layout.FlowDocument())) < 0)
            error = failed(file);
    } else {
        // The writer closes the device it writes to: it writes to memory first.
        QBuffer odt;
        QTextDocumentWriter writer(&odt, "odf");
        if (!writer.write(layout.FlowDocument().get()) || file.write(odt.data()) < 0)
            error = failed(file);
    }
    if (!error.empty()) {
        file.cancelWriting();
        return error;
    }
    return commit(file);
}

} // namespace pl::ui
