#pragma once

#include "qtcommon/file_chooser.h"
#include "qtcommon/main_program_closer.h"
#include "qtcommon/message_prompts.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace pl::backup {

// The backup utility's window: the backup folder, its archives, and the buttons that
// back up, restore and close. The work is the core's (CreateBackup, RestoreBackup,
// MoveBackups); the window closes the main program first, asks the questions and
// shows the progress.
class TFormPLBackupMain : public QDialog {
    Q_OBJECT
public:
    // appFolder empty: the utility is not in a program folder (setupError says why);
    // the window then shows the error and offers nothing but Close.
    TFormPLBackupMain(std::string appFolder, std::string setupError, QWidget* parent = nullptr);

    // The prompts the window asks through (tests may replace the answers).
    void setPrompts(TUserPrompts* prompts) { m_prompts = prompts; }
    // Where the window asks for a new backup folder (tests may replace the answers).
    void setFileChooser(ui::TFileChooser* files) { m_files = files; }

    // Reads the backup folder's archives into the list again.
    void RefreshBackupList();
    // Restores archive (a backup opened from outside, such as the desktop's file
    // manager), with the questions of the Restore button. Called before the window
    // shows, it runs once the window is up.
    void RestoreArchive(const std::string& archive);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void backup();
    void restore();
    void restoreFrom(const std::string& archive);
    void changeFolder();
    void deleteSelected();
    void closeWindow();
    // Closes the main program, then runs work; on failure shows the shared text, or,
    // when its user kept it open, says so and what was not done (notDone, as for
    // TMainProgramCloser::KeptOpenText).
    void afterMainProgramCloses(std::string notDone, std::function<void()> work);
    void setWorking(bool working);
    std::string selectedArchive() const;
    std::string m_archiveOnShow;
    // Whether an archive is selected and reads as one (a damaged one cannot be restored).
    bool selectedArchiveReadable() const;
    void updateButtons();

    std::string m_appFolder;
    std::string m_setupError;
    std::string m_backupFolder;
    ui::TMessageBoxPrompts m_boxes;
    TUserPrompts* m_prompts;
    ui::TDialogFileChooser m_dialogs;
    ui::TFileChooser* m_files = &m_dialogs;
    ui::TMainProgramCloser* m_closer = nullptr;
    std::function<void()> m_pending;
    std::string m_pendingNotDone;
    bool m_working = false;
    QPointer<QWidget> m_focusBefore;
    bool m_started = false;

    QLabel* m_label = nullptr;
    QLabel* m_status = nullptr;
    QLineEdit* m_path = nullptr;
    QToolButton* m_browse = nullptr;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_backup = nullptr;
    QPushButton* m_restore = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace pl::backup
