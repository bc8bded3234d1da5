#include "qtcommon/main_program_closer.h"

#include "core/platform/program_lock.h"
#include "qtcommon/single_instance.h"

#include <QLocalSocket>
#include <QThread>

namespace pl::ui {

namespace {

// Passes what the program said on the channel to the wait; the states heard, in order.
std::vector<TSingleInstance::CloseState> hearOn(QLocalSocket& channel, TCloseWait& wait)
{
    std::vector<TSingleInstance::CloseState> heard;
    while (channel.canReadLine()) {
        const auto state = TSingleInstance::ParseCloseAnswer(channel.readLine(256));
        if (!state)
            continue; // a later program may say more than this one understands
        switch (*state) {
        case TSingleInstance::CloseState::Asking:
            wait.Asked();
            break;
        case TSingleInstance::CloseState::Closing:
            wait.Answered();
            break;
        case TSingleInstance::CloseState::Staying:
            wait.KeptOpen();
            break;
        }
        heard.push_back(*state);
    }
    return heard;
}

// Whether a companion (not the main program) holds the folder: it will not close on request.
bool otherWork(const std::string& appFolder)
{
    const auto holder = TProgramFolderLock::Holder(appFolder);
    return holder && *holder != TLockHolder::MainProgram;
}

} // namespace

TMainProgramCloser::TMainProgramCloser(std::string appFolder, QObject* parent, int maxWaits)
    : QObject(parent)
    , m_appFolder(std::move(appFolder))
    , m_maxWaits(maxWaits)
    , m_wait(maxWaits)
{
    m_timer.setInterval(TCloseWait::kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TMainProgramCloser::look);
}

TMainProgramCloser::~TMainProgramCloser() = default;

std::string TMainProgramCloser::KeptOpenText(const std::string& notDone)
{
    return "Proplens was not closed, so " + notDone + ".";
}

bool TMainProgramCloser::IsRunning(const std::string& appFolder)
{
    return TSingleInstance::IsRunning(appFolder, 500) || TProgramFolderLock::IsBusy(appFolder);
}

TMainProgramCloser::Outcome TMainProgramCloser::CloseAndWait(
    const std::string& appFolder, const std::function<void()>& asking)
{
    // Nobody may be listening (the program is still starting, or only its lock is
    // held while its last save ends): the wait decides either way.
    if (otherWork(appFolder))
        return Outcome::OtherWork;
    const std::unique_ptr<QLocalSocket> channel = TSingleInstance::OpenCloseRequest(appFolder);
    TCloseWait wait;
    bool toldAsking = false;
    for (;;) {
        switch (wait.Look(IsRunning(appFolder))) {
        case TCloseWait::State::Closed:
            return Outcome::Closed;
        case TCloseWait::State::Failed:
            return Outcome::StillRunning;
        case TCloseWait::State::KeptOpen:
            return Outcome::KeptOpen;
        case TCloseWait::State::Asking:
            if (!toldAsking && asking)
                asking();
            toldAsking = true;
            [[fallthrough]];
        case TCloseWait::State::Waiting:
            // The program's answer ends the pause early; its end closes the channel.
            if (channel && channel->state() == QLocalSocket::ConnectedState) {
                channel->waitForReadyRead(TCloseWait::kIntervalMs);
                (void)hearOn(*channel, wait); // the next look acts on what was heard
            } else {
                if (channel)
                    (void)hearOn(*channel, wait); // what came before the channel closed
                QThread::msleep(TCloseWait::kIntervalMs);
            }
            break;
        }
    }
}

void TMainProgramCloser::Start()
{
    m_wait = TCloseWait(m_maxWaits);
    m_outcome = Outcome::Closed;
    if (otherWork(m_appFolder)) {
        end(Outcome::OtherWork);
        return;
    }
    // As in CloseAndWait, a request nobody hears is left to the wait.
    m_channel = TSingleInstance::OpenCloseRequest(m_appFolder);
    if (m_channel)
        connect(m_channel.get(), &QLocalSocket::readyRead, this, &TMainProgramCloser::hear);
    look();
}

void TMainProgramCloser::hear()
{
    if (!m_channel || !Busy())
        return;
    for (const TSingleInstance::CloseState state : hearOn(*m_channel, m_wait)) {
        if (state == TSingleInstance::CloseState::Asking)
            emit asking(true);
        else if (state == TSingleInstance::CloseState::Closing)
            emit asking(false);
    }
    // A program kept open ends the wait now, not at the next look.
    look();
}

void TMainProgramCloser::end(Outcome outcome)
{
    m_timer.stop();
    m_outcome = outcome;
    if (m_channel) {
        // Deleted later: this may run from the channel's own signal.
        m_channel.release()->deleteLater();
    }
    emit finished(outcome == Outcome::Closed);
}

void TMainProgramCloser::look()
{
    switch (m_wait.Look(IsRunning(m_appFolder))) {
    case TCloseWait::State::Waiting:
    case TCloseWait::State::Asking:
        if (!m_timer.isActive())
            m_timer.start();
        return;
    case TCloseWait::State::Closed:
        end(Outcome::Closed);
        return;
    case TCloseWait::State::Failed:
        end(Outcome::StillRunning);
        return;
    case TCloseWait::State::KeptOpen:
        end(Outcome::KeptOpen);
        return;
    }
}

} // namespace pl::ui
