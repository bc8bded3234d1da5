#include "ui/views/history_save.h"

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

QString AskWorkbookName(QWidget* parent)
{
    if (chooserInUse())
        return chooserInUse()(parent);
    QFileDialog dialog(parent, QStringLiteral("Save your history"));
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Workbooks (*.xlsx)"));
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString name = dialog.selectedFiles().constFirst();
    if (!name.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        name += QStringLiteral(".xlsx");
    return name;
}

} // namespace pl::ui
