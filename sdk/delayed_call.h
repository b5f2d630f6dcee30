#pragma once

#include "common/thread.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// Runs a call on a thread of its own once a pause has passed, unless it is stopped first. The call is to post and
// never to wait for its owner, since stopping waits for a running call. One thread owns it.
class DelayedCall {
public:
    class Trigger;

    // A trigger, when there is one, may end the pause early. It outlives the delayed call.
    DelayedCall(CRyvString threadName, std::chrono::milliseconds delay, Trigger* trigger = nullptr)
        : m_threadName(std::move(threadName)), m_delay(delay), m_trigger(trigger)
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
    struct Pause;

    const CRyvString m_threadName;
    const std::chrono::milliseconds m_delay;
    Trigger* const m_trigger;
    std::shared_ptr<Pause> m_pause;
    std::optional<CRyvThread> m_thread;
};

// Ends the pauses of the delayed calls that it was given as though they had passed, when a test says so: so the test
// neither sits out a long pause nor races a short one. Any thread may pull it.
class DelayedCall::Trigger {
public:
    // Returns, once their calls have run, how many were waiting.
    int Pull();

private:
    friend class DelayedCall;

    std::mutex m_lock;
    // Of the calls started since the last pull.
    std::vector<std::weak_ptr<Pause>> m_pauses;
};
