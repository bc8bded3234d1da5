#pragma once

namespace pl {

// How long a companion waits for the main program to close after asking it to: it
// looks, and while the program is still there waits 100 ms and looks again; after the
// 101st wait (about ten seconds) it gives up. The main program may say how its close
// goes: while it asks its user a question (its exit question, say) there is no limit,
// since the user may take his time; once the question is answered and the close goes
// on, the limit starts again from the beginning; when the user keeps the program open
// the wait ends at once. A main program that says nothing gets the plain limit. The
// caller does the looking, the waiting (a timer in a window, a sleep on the command
// line) and the listening, so nothing here blocks.
class TCloseWait {
public:
    enum class State {
        Waiting, // wait kIntervalMs and look again
        Asking, // the program asks its user: wait kIntervalMs and look again, without a limit
        Closed, // the program is gone
        Failed, // the waits are used up
        KeptOpen // the user answered that the program stays open
    };

    static constexpr int kIntervalMs = 100;
    static constexpr int kMaxWaits = 101;

    // maxWaits other than kMaxWaits only in tests, which cannot wait ten seconds.
    explicit TCloseWait(int maxWaits = kMaxWaits)
        : m_maxWaits(maxWaits)
    {
    }

    // The program shows a question in its close.
    void Asked() { m_asking = true; }
    // The question was answered and the close goes on: the limit starts again.
    void Answered()
    {
        m_asking = false;
        m_waits = 0;
    }
    // The user kept the program open.
    void KeptOpen() { m_keptOpen = true; }

    // One look: running says whether the program is still there. Closed when it is
    // gone; KeptOpen when its user kept it; Asking while it asks; Waiting when the
    // caller should wait kIntervalMs and look again; Failed once the waits are used up.
    State Look(bool running)
    {
        if (!running)
            return State::Closed;
        if (m_keptOpen)
            return State::KeptOpen;
        if (m_asking)
            return State::Asking;
        if (m_waits >= m_maxWaits)
            return State::Failed;
        ++m_waits;
        return State::Waiting;
    }

    int Waits() const { return m_waits; }

private:
    int m_maxWaits;
    int m_waits = 0;
    bool m_asking = false;
    bool m_keptOpen = false;
};

} // namespace pl
