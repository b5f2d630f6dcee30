#pragma once

#include "common/thread.h"

#include <optional>

namespace tuk {

// Calls a function, on a thread of its own, once the pause that it was last set to has passed: so the account learns
// when a held frame may leave, and neither its thread nor the main thread waits for that. The account tells a pause
// rather than a time, since it reads the time from a clock of its own. The thread starts with the first pause set and
// lives until Stop; once stopped, it is not set again.
class SendTimer {
public:
    using Clock = std::chrono::steady_clock;

    explicit SendTimer(std::function<void()> due) : m_due(std::move(due)) {}
    ~SendTimer() { Stop(); }

    // In place of the pause set before, counted from now; nothing cancels it.
    void Set(std::optional<Clock::duration> pause);
    void Stop();

private:
    void Run();

    const std::function<void()> m_due;
    // Guards the two below.
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::optional<Clock::time_point> m_when;
    bool m_stopping = false;
    std::optional<CRyvThread> m_thread;
};

} // namespace tuk
