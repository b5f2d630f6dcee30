/*
 * Runs a reconnection after a pause that Stop can cut short, dropping the call; Start first ends
 * the previous wait.
 */
#include "protos/tuk/session/reconnect_thread.h"

namespace tuk {

void ReconnectThread::Start(std::function<void()> reconnect)
{
    Stop();
    m_stop.emplace();
    m_thread.emplace(u"Tuk reconnection", [this, reconnect = std::move(reconnect)] {
        if (!m_stop->Wait(m_delay))
            reconnect();
    });
    m_thread->Resume();
}

void ReconnectThread::Stop()
{
    if (!m_thread)
        return;
    m_stop->Set();
    // Joined before the reset, since the thread's function uses m_stop and m_delay.
    m_thread->WaitTermination();
    m_thread.reset();
}

} // namespace tuk
