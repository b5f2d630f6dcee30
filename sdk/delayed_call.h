#pragma once

#include "common/thread.h"

#include <optional>

// Runs a call on a thread of its own once a pause has passed, unless it is stopped first. The call is to post and
// never to wait for its owner, since stopping waits for a running call. One thread owns it.
class DelayedCall {
public:
    DelayedCall(CRyvString threadName, std::chrono::milliseconds delay)
        : m_threadName(std::move(threadName)), m_delay(delay)
    {
    }
    DelayedCall(const DelayedCall&) = delete;
    ~DelayedCall() { Stop(); }

    // In place of whatever was waiting.
    void Start(std::function<void()> call);
    // Returns at once, unless the call is running.
    void Stop();

    std::chrono::milliseconds Delay() const { return m_delay; }

private:
    const CRyvString m_threadName;
    const std::chrono::milliseconds m_delay;
    std::optional<CRyvEvent> m_stop;
    std::optional<CRyvThread> m_thread;
};
