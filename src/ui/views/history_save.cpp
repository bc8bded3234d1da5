/*
 * Asks a TFileChooser for a workbook name and passes it to a caller-supplied writer, then reports
 * any error text the writer returns through TUserPrompts. A cancelled dialog or a missing chooser
 * gives an empty name, and AskAndSaveWorkbook then stops before writing.
 */
#include "ui/views/history_save.h"

#include "core/platform/user_prompts.h"
#include "qtcommon/file_chooser.h"

namespace pl::ui {

QString AskWorkbookName(TFileChooser* files, QWidget* parent, const QString& caption)
{
    if (!files)
        return {};
    TFileRequest request;
    request.Caption = caption;
    request.Filter = QStringLiteral("Workbooks (*.xlsx)");
    request.DefaultSuffix = QStringLiteral("xlsx");
    request.Kind = QStringLiteral("report");
    request.ObjectName = QStringLiteral("SaveDialog");
    QString name = files->save(parent, request);
    // "report" becomes "report.xlsx", "Report.XLSX" stays as typed, and an empty name stays empty.
    if (!name.isEmpty() && !name.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        name += QStringLiteral(".xlsx");
    return name;
}

void AskAndSaveWorkbook(QWidget* parent, TUserPrompts* prompts, TFileChooser* files,
    const std::function<std::string(const QString&)>& saveTo, const TWorkbookSave& what)
{
    const QString fileName = AskWorkbookName(files, parent, QString::fromStdString(what.Caption));
    if (fileName.isEmpty())
        return;
    const std::string error = saveTo(fileName);
    // With no prompts the error text is dropped and nothing is shown.
    if (!error.empty() && prompts)
        prompts->inform(what.Caption, what.Failure + "\n" + error, TUserPrompts::Kind::Error);
}

} // namespace pl::ui
