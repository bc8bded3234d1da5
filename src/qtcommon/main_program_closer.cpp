#include "qtcommon/main_program_closer.h"

#include "core/platform/program_lock.h"
#include "qtcommon/single_instance.h"

#include <QThread>

namespace pl::ui {

TMainProgramCloser::TMainProgramCloser(std::string appFolder, QObject* parent)
    : QObject(parent)
    , m_appFolder(std::move(appFolder))
{
    m_timer.setInterval(TCloseWait::kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TMainProgramCloser::look);
}

bool TMainProgramCloser::IsRunning(const std::string& appFolder)
{
    return TSingleInstance::IsRunning(appFolder, 500) || TProgramFolderLock::IsBusy(appFolder);
}

bool TMainProgramCloser::CloseAndWait(const std::string& appFolder)
{
    // Nobody may be listening (the program is still starting, or only its lock is
    // held while its last save ends): the wait decides either way.
    (void)TSingleInstance::SendCloseRequest(appFolder);
    TCloseWait wait;
    for (;;) {
        switch (wait.Look(IsRunning(appFolder))) {
        case TCloseWait::State::Closed:
            return true;
        case TCloseWait::State::Failed:
            return false;
        case TCloseWait::State::Waiting:
            QThread::msleep(TCloseWait::kIntervalMs);
            break;
        }
    }
}

void TMainProgramCloser::Start()
{
    m_wait = TCloseWait();
    // As in CloseAndWait, a request nobody hears is left to the wait.
    (void)TSingleInstance::SendCloseRequest(m_appFolder);
    look();
}

void TMainProgramCloser::look()
{
    switch (m_wait.Look(IsRunning(m_appFolder))) {
    case TCloseWait::State::Waiting:
        if (!m_timer.isActive())
            m_timer.start();
        return;
    case TCloseWait::State::Closed:
        m_timer.stop();
        emit finished(true);
        return;
    case TCloseWait::State::Failed:
        m_timer.stop();
        emit finished(false);
        return;
    }
}

} // namespace pl::ui
