#include "qtcommon/file_chooser.h"

#include "qtcommon/file_folders.h"

#include <QFileDialog>

namespace pl::ui {

namespace {

// Where the chooser of request opens.
QString startFolder(const TFileRequest& request)
{
    return request.Kind.isEmpty() ? request.Folder : StartFolder(request.Kind);
}

// What a question asks for.
enum class TAsk { Save, Open, OpenSeveral, Folder };

// The one file or folder chosen, none on a cancel.
QStringList one(const QString& chosen)
{
    return chosen.isEmpty() ? QStringList() : QStringList { chosen };
}

// The desktop's own chooser where there is one, through the toolkit's ready-made dialogs.
QStringList desktopDialog(QWidget* parent, const TFileRequest& request, TAsk ask)
{
    const QString start = startFolder(request);
    switch (ask) {
    case TAsk::Save:
        return one(QFileDialog::getSaveFileName(parent, request.Caption, start, request.Filter));
    case TAsk::Open:
        return one(QFileDialog::getOpenFileName(parent, request.Caption, start, request.Filter));
    case TAsk::OpenSeveral:
        return QFileDialog::getOpenFileNames(parent, request.Caption, start, request.Filter);
    case TAsk::Folder:
        break;
    }
    return one(QFileDialog::getExistingDirectory(parent, request.Caption, start));
}

// The program's own dialog (never the desktop's), set up from request.
QStringList ownDialog(QWidget* parent, const TFileRequest& request, TAsk ask)
{
    QFileDialog dialog(parent, request.Caption);
    dialog.setObjectName(request.ObjectName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(ask == TAsk::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The file mode of each question, in the order of TAsk.
    constexpr QFileDialog::FileMode kModes[]
        = { QFileDialog::AnyFile, QFileDialog::ExistingFile, QFileDialog::ExistingFiles, QFileDialog::Directory };
    dialog.setFileMode(kModes[static_cast<int>(ask)]);
    if (!request.Filter.isEmpty())
        dialog.setNameFilter(request.Filter);
    if (!request.DefaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.DefaultSuffix);
    dialog.setDirectory(startFolder(request));
    if (!request.Suggested.isEmpty())
        dialog.selectFile(request.DefaultSuffix.isEmpty()
                ? request.Suggested
                : request.Suggested + QLatin1Char('.') + request.DefaultSuffix);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

// What the user chose for request, the folder of the first choice remembered for its kind.
QStringList choose(QWidget* parent, const TFileRequest& request, TAsk ask)
{
    const QStringList chosen = request.Native ? desktopDialog(parent, request, ask) : ownDialog(parent, request, ask);
    if (!chosen.isEmpty() && !request.Kind.isEmpty())
        RememberFolder(request.Kind, chosen.constFirst());
    return chosen;
}

} // namespace

QString TDialogFileChooser::save(QWidget* parent, const TFileRequest& request)
{
    return choose(parent, request, TAsk::Save).value(0);
}

QString TDialogFileChooser::open(QWidget* parent, const TFileRequest& request)
{
    return choose(parent, request, TAsk::Open).value(0);
}

QStringList TDialogFileChooser::openSeveral(QWidget* parent, const TFileRequest& request)
{
    return choose(parent, request, TAsk::OpenSeveral);
}

QString TDialogFileChooser::folder(QWidget* parent, const TFileRequest& request)
{
    return choose(parent, request, TAsk::Folder).value(0);
}

} // namespace pl::ui
