/*
 * Runs the updater's one window from the update check to the install. The first show queues check,
 * which runs the core's update check under a progress dialog and then either reports and ends or
 * fills the list. "Update" hands off to TMainProgramCloser, whose finished signal leads to
 * applyChecked. applyChecked applies each checked item under the program folder lock and may start
 * one downloaded program once that lock is released. m_working marks a check or update in
 * progress: it disables both buttons and makes Escape do nothing, and the list's rows share their
 * index with m_items.
 */
#include "updater/updater_window.h"

#include "core/archive/extract_journal.h"
#include "core/backup/backup_archive.h"
#include "core/platform/program_lock.h"
#include "core/update/update_log.h"
#include "qtcommon/companion_window.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/progress_bridge.h"
#include "qtcommon/qt_text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "updater/qt_downloader.h"
#include "updater/update_texts.h"

namespace pl::updater {

namespace {

// The help topic opened on F1, which keyPressEvent shows only when the window has a program
// folder.
constexpr int kHelpContext = 270;

} // namespace

TFormPLUpdaterMain::TFormPLUpdaterMain(
    std::string appFolder, std::string setupError, TUpdateSource source, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_appFolder(std::move(appFolder))
    , m_setupError(std::move(setupError))
    , m_source(std::move(source))
    , m_boxes(this)
    , m_prompts(&m_boxes)
    , m_ownDownloader(std::make_unique<TQtDownloader>())
    , m_downloader(m_ownDownloader.get())
{
    setObjectName(QStringLiteral("FormPLUpdaterMain"));
    ui::SetHelpFolder(m_appFolder);
    setWindowTitle(QStringLiteral("Proplens Updater"));

    m_itemsLabel = new QLabel(QStringLiteral("Updates Available"), this);
    m_itemsLabel->setObjectName(QStringLiteral("Label1"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("cbUpdateItems"));
    m_itemsLabel->setBuddy(m_list);
    m_descriptionLabel = new QLabel(QStringLiteral("Description"), this);
    m_descriptionLabel->setObjectName(QStringLiteral("Label2"));
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("memoDescription"));
    m_description->setReadOnly(true);
    m_description->setTabChangesFocus(true);
    m_descriptionLabel->setBuddy(m_description);
    m_update = new QPushButton(QStringLiteral("Update"), this);
    m_update->setObjectName(QStringLiteral("btnUpdate"));
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("btnClose"));
    // With autoDefault off, Enter in the list or description does not press Update or Close.
    for (QPushButton* button : { m_update, m_close })
        button->setAutoDefault(false);

    auto* items = new QVBoxLayout;
    items->addWidget(m_itemsLabel);
    items->addWidget(m_list, 1);
    auto* description = new QVBoxLayout;
    description->addWidget(m_descriptionLabel);
    description->addWidget(m_description, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(items, 1);
    columns->addLayout(description, 1);
    // Says what the update waits for while the main program closes.
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    // One line's height is reserved so the layout does not jump when the closer's note appears or
    // is cleared.
    m_status->setMinimumHeight(m_status->fontMetrics().height());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_update);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(m_status);
    layout->addLayout(buttons);

    // Picking a row shows its description, and toggling a check box (itemChanged) re-evaluates
    // whether Update may be pressed.
    connect(m_list, &QListWidget::currentRowChanged, this, &TFormPLUpdaterMain::showDescription);
    connect(m_list, &QListWidget::itemChanged, this, &TFormPLUpdaterMain::updateButtons);
    connect(m_update, &QPushButton::clicked, this, &TFormPLUpdaterMain::update);
    connect(m_close, &QPushButton::clicked, this, &TFormPLUpdaterMain::closeWindow);
    // Without a folder no closer is made, so updateButtons keeps Update disabled and update()
    // returns at once.
    if (!m_appFolder.empty()) {
        // An update killed half-way is finished now, unless another program holds the
        // folder (the main program finishes it itself at its start).
        if (const TProgramFolderLock lock(m_appFolder, TLockHolder::Update); lock.Held())
            (void)CompleteInterruptedExtraction(m_appFolder); // a failure is reported when installing
        m_closer = new ui::TMainProgramCloser(m_appFolder, this);
        connect(m_closer, &ui::TMainProgramCloser::asking, this,
            [this](bool open) { m_status->setText(open ? ui::toQt(ui::TMainProgramCloser::kAskingNote) : QString()); });
        connect(m_closer, &ui::TMainProgramCloser::finished, this, [this](bool closed) {
            m_status->clear();
            // KeptOpen is tested before the plain "not closed" case so it gets its own text; both
            // end the window without installing.
            if (m_closer->LastOutcome() == ui::TMainProgramCloser::Outcome::KeptOpen) {
                m_prompts->inform(kTitle, ui::TMainProgramCloser::KeptOpenText("the update was not installed"),
                    TUserPrompts::Kind::Error);
                finish();
                return;
            }
            if (!closed) {
                m_prompts->inform(
                    kTitle, FolderBusyText(m_appFolder, "the update was not installed"), TUserPrompts::Kind::Error);
                finish();
                return;
            }
            // Items go in only once the main program is known to be closed.
            applyChecked();
        });
    }
    updateButtons();

    // The size is fixed first because centring uses rect(), which depends on it.
    setFixedSize(QSize(560, 320));
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFormPLUpdaterMain::~TFormPLUpdaterMain() = default;

void TFormPLUpdaterMain::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent can come again, for example after a restore, and m_started lets the check run only
    // on the first one.
    if (m_started)
        return;
    m_started = true;
    m_list->setFocus();
    // Queued, so the window is painted before check blocks in its progress dialog.
    QMetaObject::invokeMethod(this, &TFormPLUpdaterMain::check, Qt::QueuedConnection);
}

void TFormPLUpdaterMain::check()
{
    if (m_appFolder.empty()) {
        m_prompts->inform(kTitle, m_setupError, TUserPrompts::Kind::Error);
        finish();
        return;
    }
    // While true, both buttons are off and reject ignores Escape.
    m_working = true;
    updateButtons();
    // The lambda scope closes the progress dialog before any result is logged or shown.
    TUpdateCheck check = [this] {
        ui::TWorkProgress progress(QStringLiteral("Checking for updates"), this);
        return CheckForUpdates(*m_downloader, m_source, m_appFolder, ui::progressInDialog(progress));
    }();
    m_working = false;
    AppendUpdateLog(m_appFolder, check.Detail);
    // NotSetUp and PackageManaged are reported as information, like UpToDate; every other
    // non-Offered result is an error, and either way the window ends.
    if (check.Result != TUpdateCheck::State::Offered) {
        const bool upToDate = check.Result == TUpdateCheck::State::UpToDate
            || check.Result == TUpdateCheck::State::NotSetUp || check.Result == TUpdateCheck::State::PackageManaged;
        m_prompts->inform(
            kTitle, check.Message, upToDate ? TUserPrompts::Kind::Information : TUserPrompts::Kind::Error);
        finish();
        return;
    }
    m_items = std::move(check.Items);
    // Blocks itemChanged and currentRowChanged while rows are added, so updateButtons and
    // showDescription are not run once per row; the direct calls below still run.
    const QSignalBlocker quiet(m_list);
    for (const TVersionRec& item : m_items) {
        auto* row = new QListWidgetItem(ui::toQt(item.ItemTitle), m_list);
        // Rows start unchecked, so nothing is installed unless the user ticks it.
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Unchecked);
    }
    updateButtons();
    m_list->setFocus();
}

void TFormPLUpdaterMain::showDescription()
{
    // currentRow is -1 when no row is current, and the bounds check then gives an empty
    // description.
    const int row = m_list->currentRow();
    m_description->setPlainText(row >= 0 && row < static_cast<int>(m_items.size())
            ? ui::toQt(m_items[size_t(row)].ItemDescription)
            : QString());
}

void TFormPLUpdaterMain::updateButtons()
{
    bool anyChecked = false;
    for (int i = 0; i < m_list->count(); ++i)
        anyChecked = anyChecked || m_list->item(i)->checkState() == Qt::Checked;
    // Update needs at least one ticked row, no work in progress and a closer, the last existing
    // only with a program folder.
    m_update->setEnabled(anyChecked && !m_working && m_closer);
    m_close->setEnabled(!m_working);
}

void TFormPLUpdaterMain::update()
{
    // Guards against a second click or a call while disabled; m_working stays true from here until
    // applyChecked or finish.
    if (!m_closer || m_working || !m_update->isEnabled())
        return;
    m_working = true;
    updateButtons();
    // Start returns at once, and the outcome arrives through the closer's finished signal
    // connected in the constructor.
    m_closer->Start();
}

void TFormPLUpdaterMain::applyChecked()
{
    // Holds at most one program: the first one the user agrees to run.
    std::string programToRun;
    {
        // Held while the items go in: no main program, backup or second updater meanwhile.
        const TProgramFolderLock lock(m_appFolder, TLockHolder::Update);
        if (!lock.Held()) {
            m_prompts->inform(
                kTitle, FolderBusyText(m_appFolder, "the update was not installed"), TUserPrompts::Kind::Error);
            finish();
            return;
        }
        // An update killed while its files went into place is finished first.
        if (Status finished = CompleteInterruptedExtraction(m_appFolder); !finished) {
            m_prompts->inform(kTitle, finished.error(), TUserPrompts::Kind::Error);
            finish();
            return;
        }
        // Row i is m_items[i], because check added one row per item in order and rows are never
        // removed.
        for (int i = 0; i < m_list->count(); ++i) {
            if (m_list->item(i)->checkState() != Qt::Checked)
                continue;
            const TVersionRec& item = m_items[size_t(i)];
            TItemOutcome outcome;
            {
                // This block closes the download dialog, and with it the decompress dialog, before
                // the outcome is reported.
                ui::TWorkProgress download(QStringLiteral("Downloading update"), this);
                ui::TWorkProgress* unpack = nullptr;
                // Made on the first extraction step: the download dialog is hidden and a child
                // dialog without Cancel takes over. Its percent is Done clamped to Total, times
                // 100, over Total: Done 30 of Total 120 gives 25, and a Total of 0 gives 0. It
                // always returns true, so extraction is never stopped from here.
                auto unpacking = [&](const TProgressStep& step) {
                    if (!unpack) {
                        download.hide();
                        // No delete here: download is its Qt parent.
                        unpack = new ui::TWorkProgress(QStringLiteral("Decompressing update"), &download);
                        unpack->setCancelButton(nullptr); // stopping half-way would leave half an update
                    }
                    unpack->setLabelText(QStringLiteral("Decompressing update\n") + ui::toQt(std::string(step.Text)));
                    unpack->setMaximum(100);
                    unpack->setValue(step.Total == 0 ? 0 : int(std::min(step.Done, step.Total) * 100 / step.Total));
                    // Lets the dialog repaint while extraction runs on this thread.
                    QCoreApplication::processEvents();
                    return true;
                };
                outcome = ApplyUpdateItem(
                    *m_downloader, m_source, m_appFolder, item, ui::progressInDialog(download), unpacking);
            }
            // A failed item is logged with its name and reported, and the remaining ticked items
            // are still tried.
            if (!outcome.Applied) {
                AppendUpdateLog(m_appFolder, item.ItemName + ": " + outcome.Detail);
                m_prompts->inform(kTitle, outcome.Message, TUserPrompts::Kind::Error);
                continue;
            }
            if (outcome.ProgramToRun.empty())
                continue;
            // The question is asked only while no program has been accepted; a declined program,
            // and every program after an accepted one, is only reported as saved.
            if (programToRun.empty() && m_prompts->confirm(kTitle, kRunNow, TUserPrompts::Kind::Question, true))
                programToRun = outcome.ProgramToRun;
            else
                m_prompts->inform(kTitle, SavedProgramText(outcome.ProgramToRun), TUserPrompts::Kind::Information);
        }
    }
    if (!programToRun.empty()) {
        // Everything else is in place; the program expects the main program to stay
        // closed, so nothing restarts it.
        QProcess::startDetached(ui::toQt(programToRun), {}, ui::toQt(m_appFolder));
        finish();
        return;
    }
    // With no program to run, the window closes by the usual path, which offers to restart the
    // main program.
    closeWindow();
}

void TFormPLUpdaterMain::closeWindow()
{
    // Close does nothing while the closer is still waiting on the main program.
    if (m_closer && m_closer->Busy())
        return;
    m_working = false;
    if (!m_appFolder.empty())
        ui::OfferRestart(*m_prompts, kTitle, m_appFolder);
    finish();
}

void TFormPLUpdaterMain::finish()
{
    m_working = false;
    // Every way out ends the dialog as Accepted, whatever happened.
    done(QDialog::Accepted);
}

void TFormPLUpdaterMain::keyPressEvent(QKeyEvent* event)
{
    // F1 opens help only when there is a program folder; every other key, Escape included, goes to
    // QDialog.
    if (event->key() == Qt::Key_F1 && !m_appFolder.empty()) {
        ui::ShowHelpContext(kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormPLUpdaterMain::reject()
{
    // Escape and the window manager's close go the way of "Close".
    if (!m_working)
        closeWindow();
}

} // namespace pl::updater
