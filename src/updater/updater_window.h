#pragma once

#include "core/update/update_session.h"
#include "qtcommon/main_program_closer.h"
#include "qtcommon/message_prompts.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace pl::updater {

// The updater's window. Once shown it checks for updates (the core's
// CheckForUpdates) and either says why there is nothing to offer and ends, or lists
// the offered items, unchecked. "Update" closes the main program through its own exit
// path, applies the checked items in order (the core's ApplyUpdateItem: downloaded,
// verified, put in place, recorded) and offers to restart the main program; a program
// item the user chose to run is started last, once everything else is in place.
class TFormPLUpdaterMain : public QDialog {
    Q_OBJECT
public:
    // appFolder empty: the updater is not in a program folder (setupError says why);
    // the window then shows the error and ends.
    TFormPLUpdaterMain(std::string appFolder, std::string setupError, TUpdateSource source, QWidget* parent = nullptr);
    ~TFormPLUpdaterMain() override;

    // The prompts the window asks through (tests may replace the answers).
    void setPrompts(TUserPrompts* prompts) { m_prompts = prompts; }
    // The downloader used (tests may replace it; the window keeps its own otherwise).
    void setDownloader(TDownloader* downloader) { m_downloader = downloader; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void check();
    void update();
    void applyChecked();
    void closeWindow();
    void finish();
    void showDescription();
    void updateButtons();

    std::string m_appFolder;
    std::string m_setupError;
    TUpdateSource m_source;
    ui::TMessageBoxPrompts m_boxes;
    TUserPrompts* m_prompts;
    std::unique_ptr<TDownloader> m_ownDownloader;
    TDownloader* m_downloader;
    ui::TMainProgramCloser* m_closer = nullptr;
    std::vector<TVersionRec> m_items;
    bool m_started = false;
    bool m_working = false;

    QLabel* m_itemsLabel = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_descriptionLabel = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_close = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace pl::updater
