#pragma once

#include "common/thread.h"

#include <optional>

namespace tuk {

// Sits out the pause before a reconnection. One thread owns it.
class ReconnectThread {
public:
    explicit ReconnectThread(std::chrono::milliseconds delay) : m_delay(delay) {}
    ~ReconnectThread() { Stop(); }

    // Runs `reconnect` on a thread of its own after the pause, in place of whatever was waiting.
    void Start(std::function<void()> reconnect);
    void Stop();

private:
    const std::chrono::milliseconds m_delay;
    std::optional<CRyvEvent> m_stop;
    std::optional<CRyvThread> m_thread;
};

} // namespace tuk
