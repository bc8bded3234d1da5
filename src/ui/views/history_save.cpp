#include "ui/views/history_save.h"

#include "core/platform/user_prompts.h"
#include "qtcommon/file_folders.h"

#include <QFileDialog>

namespace pl::ui {

namespace {

std::function<QString(QWidget*)>& chooserInUse()
{
    static std::function<QString(QWidget*)> chooser;
    return chooser;
}

} // namespace

void SetWorkbookNameChooser(std::function<QString(QWidget*)> chooser)
{
    chooserInUse() = std::move(chooser);
}

QString AskWorkbookName(QWidget* parent, const QString& caption)
{
    if (chooserInUse())
        return chooserInUse()(parent);
    QFileDialog dialog(parent, caption);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Workbooks (*.xlsx)"));
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.setDirectory(StartFolder(QStringLiteral("report")));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString name = dialog.selectedFiles().constFirst();
    RememberFolder(QStringLiteral("report"), name);
    if (!name.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        name += QStringLiteral(".xlsx");
    return name;
}

void AskAndSaveWorkbook(QWidget* parent, TUserPrompts* prompts,
    const std::function<std::string(const QString&)>& saveTo, const TWorkbookSave& what)
{
    const QString fileName = AskWorkbookName(parent, QString::fromStdString(what.Caption));
    if (fileName.isEmpty())
        return;
    const std::string error = saveTo(fileName);
    if (!error.empty() && prompts)
        prompts->inform(what.Caption, what.Failure + "\n" + error, TUserPrompts::Kind::Error);
}

} // namespace pl::ui
