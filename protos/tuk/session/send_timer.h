#pragma once

#include "common/thread.h"

#include <optional>

namespace tuk {

// Calls a function, on a thread of its own, once the time that it was last set to has come: so the account learns
// when a held frame may leave, and neither its thread nor the main thread waits for that. The thread starts with the
// first time set; once stopped, it is not set again.
class SendTimer {
public:
    using Clock = std::chrono::steady_clock;

    explicit SendTimer(std::function<void()> due) : m_due(std::move(due)) {}
    ~SendTimer() { Stop(); }

    // In place of the time set before; nothing cancels it.
    void Set(std::optional<Clock::time_point> when);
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
