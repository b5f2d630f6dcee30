#include "sdk/delayed_call.h"

void DelayedCall::Start(std::function<void()> call)
{
    Stop();
    m_stop.emplace();
    m_thread.emplace(m_threadName, [this, call = std::move(call)] {
        if (!m_stop->Wait(m_delay))
            call();
    });
    m_thread->Resume();
}

void DelayedCall::Stop()
{
    if (!m_thread)
        return;
    m_stop->Set();
    m_thread->WaitTermination();
    m_thread.reset();
}
