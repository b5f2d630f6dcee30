/*
 * Keeps one deadline, m_when, which Set replaces and the thread in Run waits for, both under
 * m_lock. A notification makes Run look at the deadline and the stop flag afresh.
 */
#include "protos/tuk/session/send_timer.h"

namespace tuk {

void SendTimer::Set(std::optional<Clock::duration> pause)
{
    {
        const std::scoped_lock lock(m_lock);
        if (m_stopping)
            return;
        m_when = pause ? std::optional(Clock::now() + *pause) : std::nullopt;
    }
    m_changed.notify_one();
    if (!m_thread && pause) {
        m_thread.emplace(u"Tuk send timer", [this] { Run(); });
        m_thread->Resume();
    }
}

void SendTimer::Stop()
{
    {
        const std::scoped_lock lock(m_lock);
        m_stopping = true;
    }
    m_changed.notify_one();
    if (m_thread)
        m_thread->WaitTermination();
    m_thread.reset();
}

void SendTimer::Run()
{
    std::unique_lock lock(m_lock);
    while (!m_stopping) {
        if (!m_when) {
            m_changed.wait(lock);
        } else if (Clock::now() < *m_when) {
            m_changed.wait_until(lock, *m_when);
        } else {
            // Cleared before the call and unlocked during it, so that m_due may call Set: its new
            // deadline survives, and m_lock is free to take.
            m_when.reset();
            lock.unlock();
            m_due();
            lock.lock();
        }
    }
}

} // namespace tuk
