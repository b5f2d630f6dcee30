#include "sdk/delayed_call.h"

#include <utility>

// What the owner, the thread and a trigger share: how the pause ended, and whether the call is over. Whichever lets it
// go last frees it.
struct DelayedCall::Pause {
    enum class End { NotYet, Stopped, Passed };

    std::mutex lock;
    std::condition_variable changed;
    End end = End::NotYet;
    // The call has run, or will not.
    bool over = false;

    // False when it had ended already.
    bool EndAs(End how)
    {
        const std::scoped_lock held(lock);
        if (end != End::NotYet)
            return false;
        end = how;
        changed.notify_all();
        return true;
    }
};

void DelayedCall::Start(std::function<void()> call)
{
    Stop();
    m_pause = std::make_shared<Pause>();
    if (m_trigger) {
        const std::scoped_lock lock(m_trigger->m_lock);
        std::erase_if(m_trigger->m_pauses, [](const auto& pause) { return pause.expired(); });
        m_trigger->m_pauses.push_back(m_pause);
    }
    m_thread.emplace(m_threadName, [pause = m_pause, delay = m_delay, call = std::move(call)] {
        std::unique_lock lock(pause->lock);
        if (!pause->changed.wait_for(lock, delay, [&] { return pause->end != Pause::End::NotYet; }))
            pause->end = Pause::End::Passed;
        const bool passed = pause->end == Pause::End::Passed;
        lock.unlock();
        if (passed)
            call();
        lock.lock();
        pause->over = true;
        pause->changed.notify_all();
    });
    m_thread->Resume();
}

void DelayedCall::Stop()
{
    if (!m_thread)
        return;
    m_pause->EndAs(Pause::End::Stopped);
    m_thread->WaitTermination();
    m_thread.reset();
    m_pause.reset();
}

int DelayedCall::Trigger::Pull()
{
    std::vector<std::shared_ptr<Pause>> ended;
    {
        const std::scoped_lock lock(m_lock);
        for (const auto& waiting : std::exchange(m_pauses, {})) {
            if (const auto pause = waiting.lock(); pause && pause->EndAs(Pause::End::Passed))
                ended.push_back(pause);
        }
    }
    for (const auto& pause : ended) {
        std::unique_lock lock(pause->lock);
        pause->changed.wait(lock, [&] { return pause->over; });
    }
    return static_cast<int>(ended.size());
}
