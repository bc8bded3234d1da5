/*
 * Builds the backup utility's dialog and runs its backup, restore, move and delete actions. The
 * constructor loads the backup folder and finishes any interrupted restore or extraction while it
 * holds the restore lock. Backup and restore go through afterMainProgramCloses, which stores the
 * work in m_pending and starts the closer; the closer's finished signal runs that work only once
 * the main program has closed. setWorking and updateButtons gate the buttons while work runs. Each
 * list row carries its archive path and readability, which the selection helpers read back.
 */
#include "backup/backup_window.h"

#include "core/archive/extract_journal.h"
#include "core/backup/backup_archive.h"
#include "core/backup/backup_restore.h"
#include "core/platform/program_lock.h"
#include "qtcommon/companion_window.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/progress_bridge.h"
#include "qtcommon/qt_text.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>

#include "backup/backup_settings.h"

namespace pl::backup {

namespace {

// The caption of the utility's message boxes: its application title.
constexpr const char* kTitle = "Proplens Backup Utility";
// The help context shown on F1, and only when the window has a program folder.
constexpr int kHelpContext = 260;
// Whether a row's archive reads as one.
constexpr int kReadableRole = Qt::UserRole + 1;

// Lines break with "\r", as in the utility's other message texts.
constexpr const char* kRestoreWarning
    = "This will delete all the current configuration and data!\rClick YES to proceed with restoring backup\rClick NO "
      "to abandon the restore process\r\rMAKE SURE YOU HAVE BACKED UP THE CURRENT CONFIGURATION AND DATA BEFOR "
      "PROCEEDING!";

// decodeDateTime splits the stamp into civil fields, and the system locale then formats them with
// the weekday name, the day, the short month name, the year and the time to the second.
QString rowCaption(TDate stamp)
{
    const CivilDateTime dt = decodeDateTime(stamp);
    const QDateTime moment(QDate(dt.year, dt.month, dt.day), QTime(dt.hour, dt.minute, dt.second));
    return QLocale::system().toString(moment, QStringLiteral("dddd, dd MMM yyyy hh:mm:ss"));
}

// The files a backup left out, one a line, each with why; a long list ends with how
// many more there were, so the box still fits the screen.
std::string skippedList(const std::vector<TSkippedFile>& skipped)
{
    // With 18 skipped files, 15 lines are shown, followed by "and 3 more"; with 15 or fewer, no
    // count line is added.
    constexpr std::size_t kShown = 15;
    std::string text;
    for (std::size_t i = 0; i < skipped.size() && i < kShown; ++i)
        text += (i ? "\r" : "") + SkippedFileText(skipped[i]);
    if (skipped.size() > kShown)
        text += "\rand " + std::to_string(skipped.size() - kShown) + " more";
    return text;
}

// Separators go only between items: {"a", "b"} with "\r" gives "a\rb", and an empty list gives an
// empty string.
std::string joined(const std::vector<std::string>& items, const char* separator)
{
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : separator) + item;
    return text;
}

} // namespace

// m_prompts starts out pointing at m_boxes. This relies on m_boxes being declared, and so
// constructed, before m_prompts. setPrompts may redirect it later.
TFormPLBackupMain::TFormPLBackupMain(std::string appFolder, std::string setupError, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_appFolder(std::move(appFolder))
    , m_setupError(std::move(setupError))
    , m_boxes(this)
    , m_prompts(&m_boxes)
{
    setObjectName(QStringLiteral("FormPLBackupMain"));
    // The help folder is set before anything can open help through F1.
    ui::SetHelpFolder(m_appFolder);
    setWindowTitle(QStringLiteral("Proplens Backup"));

    m_label = new QLabel(QStringLiteral("Backup Destination"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("editBackupPath"));
    m_path->setReadOnly(true);
    m_label->setBuddy(m_path);
    m_browse = new QToolButton(this);
    m_browse->setObjectName(QStringLiteral("editBackupPathButton"));
    m_browse->setText(QStringLiteral("..."));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({ QStringLiteral("Name"), QStringLiteral("Size") });
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    m_list->header()->resizeSection(1, 100);
    // The selected archive stays marked while a button has the focus.
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(
        QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Active, QPalette::HighlightedText));
    m_list->setPalette(palette);
    // The filter turns a released Delete key on the list into deleteSelected.
    m_list->installEventFilter(this);
    m_backup = new QPushButton(QStringLiteral("Backup"), this);
    m_backup->setObjectName(QStringLiteral("btnBackup"));
    m_restore = new QPushButton(QStringLiteral("Restore"), this);
    m_restore->setObjectName(QStringLiteral("btnRestore"));
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("btnClose"));
    // These buttons are not auto-default, so a focused button does not become the dialog's default
    // button for Enter.
    for (QPushButton* button : { m_backup, m_restore, m_close })
        button->setAutoDefault(false);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(m_browse);
    // Says what the work waits for while the main program closes.
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    // Keeps one text line of room while the label is empty, so the layout does not jump when the
    // closer's note appears.
    m_status->setMinimumHeight(m_status->fontMetrics().height());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_backup);
    buttons->addWidget(m_restore);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addLayout(pathRow);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_status);
    layout->addLayout(buttons);

    connect(m_backup, &QPushButton::clicked, this, &TFormPLBackupMain::backup);
    connect(m_restore, &QPushButton::clicked, this, &TFormPLBackupMain::restore);
    connect(m_close, &QPushButton::clicked, this, &TFormPLBackupMain::closeWindow);
    connect(m_browse, &QToolButton::clicked, this, &TFormPLBackupMain::changeFolder);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &TFormPLBackupMain::updateButtons);

    // Without a program folder there is no closer, no backup folder and no cleanup, and
    // afterMainProgramCloses does nothing.
    if (!m_appFolder.empty()) {
        m_closer = new ui::TMainProgramCloser(m_appFolder, this);
        connect(m_closer, &ui::TMainProgramCloser::asking, this,
            [this](bool open) { m_status->setText(open ? ui::toQt(ui::TMainProgramCloser::kAskingNote) : QString()); });
        // The busy state is cleared before the work runs, because the work asks its questions
        // first and sets the busy state again itself. KeptOpen is checked before the closed flag,
        // so a user who kept the main program open sees that text rather than the busy-folder one.
        connect(m_closer, &ui::TMainProgramCloser::finished, this, [this](bool closed) {
            m_status->clear();
            setWorking(false);
            // A moved-from std::function is left in an unspecified state, so it is nulled
            // explicitly; this also lets the work store new pending work.
            auto work = std::move(m_pending);
            m_pending = nullptr;
            if (m_closer->LastOutcome() == ui::TMainProgramCloser::Outcome::KeptOpen)
                m_prompts->inform(
                    kTitle, ui::TMainProgramCloser::KeptOpenText(m_pendingNotDone), TUserPrompts::Kind::Error);
            else if (!closed)
                m_prompts->inform(kTitle, FolderBusyText(m_appFolder, m_pendingNotDone), TUserPrompts::Kind::Error);
            else if (work)
                work();
        });
        // A stored folder that BackupFolderAllowed rejects is replaced by the default for this
        // session only. The setting keeps the rejected folder, and showEvent reports it.
        m_backupFolder = StoredBackupFolder(m_appFolder);
        if (!BackupFolderAllowed(m_appFolder, m_backupFolder))
            m_backupFolder = m_appFolder + "/backup";
        std::error_code ec;
        // The error code stops a failure from throwing; the failure is not reported here.
        std::filesystem::create_directories(m_backupFolder, ec);
        // A restore killed half-way is finished now, unless the main program runs
        // (it finishes it itself at its start).
        if (const TProgramFolderLock lock(m_appFolder, TLockHolder::Restore); lock.Held()) {
            (void)CompleteInterruptedRestore(m_appFolder); // a failure is reported by the next restore or start
            (void)CompleteInterruptedExtraction(m_appFolder); // likewise, by the next backup or start
        }
    }
    m_path->setText(ui::toQt(m_backupFolder));
    RefreshBackupList();
    updateButtons();

    // The window gets a fixed size of at least 480 by 320 and is centred on the primary screen's
    // available area.
    setFixedSize(sizeHint().expandedTo(QSize(480, 320)));
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Does its work on the first show only. Messages and a pending archive are posted as queued calls,
// so they run after the window is on screen.
void TFormPLBackupMain::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    // The list first: Tab then reaches the buttons in their order.
    m_list->setFocus();
    std::string problem = m_setupError;
    if (problem.empty() && !m_appFolder.empty()) {
        // The setting is read again because m_backupFolder may already hold the fallback. A setup
        // error takes precedence over this check.
        if (Status allowed = BackupFolderAllowed(m_appFolder, StoredBackupFolder(m_appFolder)); !allowed)
            problem = allowed.error() + "\rBackups go to " + m_backupFolder + " instead.";
    }
    if (!problem.empty())
        QMetaObject::invokeMethod(
            this, [this, problem] { m_prompts->inform(kTitle, problem, TUserPrompts::Kind::Error); },
            Qt::QueuedConnection);
    if (!m_archiveOnShow.empty())
        QMetaObject::invokeMethod(
            this, [this, archive = std::move(m_archiveOnShow)] { RestoreArchive(archive); }, Qt::QueuedConnection);
}

// Rebuilds every row. Each row keeps its archive path under Qt::UserRole and its readability under
// kReadableRole. Damaged archives stay listed, greyed and with a tooltip, so they can still be
// deleted.
void TFormPLBackupMain::RefreshBackupList()
{
    m_list->clear();
    if (m_backupFolder.empty())
        return;
    for (const TBackupArchive& archive : ListBackups(m_backupFolder)) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, rowCaption(archive.stamp) + (archive.readable ? QString() : QStringLiteral(" (damaged)")));
        item->setText(1, ui::toQt(BackupSizeText(archive.size)));
        item->setData(0, Qt::UserRole, ui::toQt(archive.path));
        item->setData(0, kReadableRole, archive.readable);
        if (!archive.readable) {
            const QString why = QStringLiteral("This file does not read as a backup: it cannot be restored.");
            item->setToolTip(0, why);
            item->setToolTip(1, why);
            item->setForeground(0, palette().color(QPalette::Disabled, QPalette::Text));
        }
    }
    // Clearing the list drops the selection, so Restore has to be checked again.
    updateButtons();
}

std::string TFormPLBackupMain::selectedArchive() const
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    // With single selection, front() is the only selected row; with no selection, the result is an
    // empty string.
    return selected.isEmpty() ? std::string() : ui::fromQt(selected.front()->data(0, Qt::UserRole).toString());
}

bool TFormPLBackupMain::selectedArchiveReadable() const
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    return !selected.isEmpty() && selected.front()->data(0, kReadableRole).toBool();
}

void TFormPLBackupMain::updateButtons()
{
    // Without a program folder only Close works, and during work not even Close. Restore also
    // needs a readable archive to be selected.
    const bool usable = !m_appFolder.empty() && !m_working;
    m_backup->setEnabled(usable);
    m_restore->setEnabled(usable && selectedArchiveReadable());
    m_browse->setEnabled(usable);
    m_close->setEnabled(!m_working);
}

void TFormPLBackupMain::setWorking(bool working)
{
    // Disabled buttons lose the focus; it comes back where it was when the work ends.
    if (working && !m_working)
        m_focusBefore = focusWidget();
    m_working = working;
    updateButtons();
    // QPointer becomes null if that widget was deleted meanwhile.
    if (!working && m_focusBefore && m_focusBefore->isEnabled())
        m_focusBefore->setFocus();
}

void TFormPLBackupMain::afterMainProgramCloses(std::string notDone, std::function<void()> work)
{
    // Nothing happens while work runs or when there is no closer, so a second click cannot queue a
    // second job.
    if (!m_closer || m_working)
        return;
    m_pendingNotDone = std::move(notDone);
    m_pending = std::move(work);
    setWorking(true);
    m_closer->Start();
}

void TFormPLBackupMain::backup()
{
    afterMainProgramCloses("the backup was not made", [this] {
        // The finished handler has just cleared the busy state, so it is set again here. The
        // progress dialog lives only inside the inner lambda, so it is gone before any message box
        // appears.
        setWorking(true);
        Result<TBackupOutcome> made = [this] {
            ui::TWorkProgress progress(QStringLiteral("Backing up"), this);
            return CreateBackup(m_appFolder, m_backupFolder, nowLocal(), ui::progressInDialog(progress));
        }();
        setWorking(false);
        // The list is refreshed on failure too, since a failed backup may still have changed the
        // folder's contents.
        RefreshBackupList();
        if (!made) {
            m_prompts->inform(kTitle, made.error(), TUserPrompts::Kind::Error);
            return;
        }
        QApplication::beep();
        std::string text = "Backup Completed";
        if (!made.value().skipped.empty())
            text += "\r\rNot saved:\r" + skippedList(made.value().skipped);
        m_prompts->inform(kTitle, text, TUserPrompts::Kind::Information);
    });
}

void TFormPLBackupMain::restore()
{
    const std::string archive = selectedArchive();
    if (!archive.empty())
        restoreFrom(archive);
}

void TFormPLBackupMain::RestoreArchive(const std::string& archive)
{
    // Before the first show the archive waits in m_archiveOnShow, and a later call replaces an
    // earlier one. Without a program folder the archive is dropped.
    if (!m_started) {
        m_archiveOnShow = archive;
        return;
    }
    if (m_appFolder.empty())
        return;
    restoreFrom(archive);
}

void TFormPLBackupMain::restoreFrom(const std::string& archive)
{
    afterMainProgramCloses("the backup was not restored", [this, archive] {
        // A backup from another folder is asked about first; No at either question ends the
        // restore without changing anything.
        if (const auto origin = OtherBackupOrigin(archive, m_appFolder); origin
            && !m_prompts->confirm(kTitle,
                "This backup was made from another Proplens folder:\r" + *origin
                    + "\r\rRestoring it here replaces this folder's data with the data of that folder. Restore it "
                      "anyway?",
                TUserPrompts::Kind::Warning, true))
            return;
        if (!m_prompts->confirm(kTitle, kRestoreWarning, TUserPrompts::Kind::Warning, true))
            return;
        // The busy state is set only after both questions, so a refused restore leaves the buttons
        // enabled.
        setWorking(true);
        const Status restored = [&] {
            ui::TWorkProgress progress(QStringLiteral("Restoring"), this);
            return RestoreBackup(m_appFolder, archive, ui::progressInDialog(progress));
        }();
        setWorking(false);
        if (!restored) {
            m_prompts->inform(kTitle, restored.error(), TUserPrompts::Kind::Error);
            return;
        }
        QApplication::beep();
        m_prompts->inform(kTitle, "Restore Completed", TUserPrompts::Kind::Information);
    });
}

// Runs without closing the main program. The order is: choose a folder, ignore the current one,
// check that it is allowed, confirm, then move the archives. The folder setting changes only when
// MoveBackups reports ok.
void TFormPLBackupMain::changeFolder()
{
    ui::TFileRequest request;
    request.Folder = ui::toQt(m_backupFolder);
    request.Native = true;
    const QString chosen = m_files->folder(this, request);
    if (chosen.isEmpty())
        return;
    const std::string folder = ui::fromQt(QDir::cleanPath(chosen));
    if (SameFolder(folder, m_backupFolder))
        return;
    if (Status allowed = BackupFolderAllowed(m_appFolder, folder); !allowed) {
        m_prompts->inform(kTitle, allowed.error(), TUserPrompts::Kind::Error);
        return;
    }
    if (!m_prompts->confirm(
            kTitle, "Please confirm the new backup location\r" + folder, TUserPrompts::Kind::Question, true))
        return;
    TMoveOutcome outcome;
    {
        ui::TWorkProgress progress(QStringLiteral("Moving backup"), this);
        // The move is shown without a cancel button.
        progress.setCancelButton(nullptr);
        outcome = MoveBackups(m_backupFolder, folder, ui::progressInDialog(progress));
    }
    if (!outcome.ok()) {
        // The setting stays, so the list still shows the archives left behind.
        m_prompts->inform(kTitle,
            "These backups could not be moved to " + folder + " and stay in " + m_backupFolder + ":\r"
                + joined(outcome.failed, "\r") + "\rThe backup folder is unchanged.",
            TUserPrompts::Kind::Error);
        RefreshBackupList();
        return;
    }
    m_backupFolder = folder;
    StoreBackupFolder(m_appFolder, folder);
    m_path->setText(ui::toQt(folder));
    RefreshBackupList();
}

// Reached only through the Delete key on the list.
void TFormPLBackupMain::deleteSelected()
{
    const std::string archive = selectedArchive();
    if (archive.empty() || m_working)
        return;
    if (!m_prompts->confirm(kTitle, "Do you wan't to delete this backup?", TUserPrompts::Kind::Question, true))
        return;
    std::error_code ec;
    // remove returns false with no error when the file is already gone; that case stays quiet and
    // only refreshes the list.
    if (!std::filesystem::remove(archive, ec) && ec)
        m_prompts->inform(kTitle, archive + ": " + ec.message(), TUserPrompts::Kind::Error);
    RefreshBackupList();
}

bool TFormPLBackupMain::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the key's release and consumes it, so the list does not handle Delete itself.
    if (watched == m_list && event->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        deleteSelected();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormPLBackupMain::keyPressEvent(QKeyEvent* event)
{
    // F1 opens help only when there is a program folder; every other key goes to QDialog.
    if (event->key() == Qt::Key_F1 && !m_appFolder.empty()) {
        ui::ShowHelpContext(kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormPLBackupMain::reject()
{
    // Escape and the window manager's close go the way of "Close".
    closeWindow();
}

void TFormPLBackupMain::closeWindow()
{
    // Refused while work runs, so neither Escape nor the window's close button can end the dialog
    // mid-work. Otherwise it offers to restart the main program and then accepts.
    if (m_working)
        return;
    if (!m_appFolder.empty())
        ui::OfferRestart(*m_prompts, kTitle, m_appFolder);
    done(QDialog::Accepted);
}

} // namespace pl::backup
