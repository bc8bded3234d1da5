#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace pl::ui {

// One question for a file or a folder: what the chooser shows and where it starts.
struct TFileRequest {
    // The chooser's title and its name filter ("Workbooks (*.xlsx)"); empty for none.
    QString Caption;
    QString Filter;
    // The ending a save chooser gives a name typed without one ("xlsx"); empty for none.
    QString DefaultSuffix;
    // A name offered in the start folder, without its ending (the default suffix is
    // added); empty offers none.
    QString Suggested;
    // The kind of file ("report", "package", "chart", "attachment"): the chooser starts
    // where a file of that kind was last chosen (see StartFolder) and remembers the
    // folder of the choice. Empty: it starts in Folder and remembers nothing.
    QString Kind;
    QString Folder;
    // The object name of the chooser's window, for scripts that find it.
    QString ObjectName;
    // The desktop's own chooser where there is one, else always the program's.
    bool Native = false;
};

// Where the programs ask the user for files and folders. The windows answer with file
// dialogs; tests answer with scripted names. Every answer is empty (none) on a cancel.
class TFileChooser {
public:
    virtual ~TFileChooser() = default;

    // A file to write; the chooser asks before it lets an existing file be replaced.
    virtual QString save(QWidget* parent, const TFileRequest& request) = 0;
    // One existing file to read.
    virtual QString open(QWidget* parent, const TFileRequest& request) = 0;
    // One or several existing files to read, in the order chosen.
    virtual QStringList openSeveral(QWidget* parent, const TFileRequest& request) = 0;
    // An existing folder.
    virtual QString folder(QWidget* parent, const TFileRequest& request) = 0;
};

// The choosers as modal file dialogs over the parent of each question.
class TDialogFileChooser : public TFileChooser {
public:
    QString save(QWidget* parent, const TFileRequest& request) override;
    QString open(QWidget* parent, const TFileRequest& request) override;
    QStringList openSeveral(QWidget* parent, const TFileRequest& request) override;
    QString folder(QWidget* parent, const TFileRequest& request) override;
};

} // namespace pl::ui
