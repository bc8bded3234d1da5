#pragma once

namespace pl {

// How long a companion waits for the main program to close after asking it to: it
// looks, and while the program is still there waits 100 ms and looks again; after the
// 101st wait (about ten seconds) it gives up. The caller does the looking and the
// waiting (a timer in a window, a sleep on the command line), so nothing here blocks.
class TCloseWait {
public:
    enum class State { Waiting, Closed, Failed };

    static constexpr int kIntervalMs = 100;
    static constexpr int kMaxWaits = 101;

    // One look: running says whether the program is still there. Closed when it is
    // gone; Waiting when the caller should wait kIntervalMs and look again; Failed once
    // the waits are used up.
    State Look(bool running)
    {
        if (!running)
            return State::Closed;
        if (m_waits >= kMaxWaits)
            return State::Failed;
        ++m_waits;
        return State::Waiting;
    }

    int Waits() const { return m_waits; }

private:
    int m_waits = 0;
};

} // namespace pl
