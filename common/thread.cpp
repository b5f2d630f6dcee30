#include "common/thread.h"

#include "platform/system.h"

#include <thread>
#include <utility>

namespace {

thread_local const void* t_currentThread = nullptr;

} // namespace

void CRyvEvent::Set()
{
    // Notified under the lock, because the waiter may destroy the event as soon as it wakes.
    const std::scoped_lock lock(m_lock);
    m_set = true;
    m_changed.notify_one();
}

void CRyvEvent::Wait()
{
    std::unique_lock lock(m_lock);
    m_changed.wait(lock, [this] { return std::exchange(m_set, false); });
}

bool CRyvEvent::Wait(std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_lock);
    return m_changed.wait_for(lock, limit, [this] { return std::exchange(m_set, false); });
}

// Shared with the thread, which may outlive the object.
struct CRyvThread::State {
    CRyvString name;
    std::function<void()> routine;
    std::mutex lock;
    std::condition_variable ended;
    std::thread thread;
    bool started = false;
    bool running = false;

    void Run()
    {
        t_currentThread = this;
        platform::NameThisThread(name);
        std::exchange(routine, nullptr)();
        const std::scoped_lock held(lock);
        running = false;
        ended.notify_all();
    }
};

CRyvThread::CRyvThread(CRyvString name, std::function<void()> routine) : m_state(std::make_shared<State>())
{
    m_state->name = std::move(name);
    m_state->routine = std::move(routine);
}

CRyvThread::~CRyvThread()
{
    const std::scoped_lock lock(m_state->lock);
    if (m_state->thread.joinable())
        m_state->running ? m_state->thread.detach() : m_state->thread.join();
}

void CRyvThread::Resume()
{
    const std::scoped_lock lock(m_state->lock);
    if (std::exchange(m_state->started, true))
        return;
    try {
        m_state->thread = std::thread(&State::Run, m_state);
    } catch (const std::system_error&) {
        // Callers know one way to run out of resources.
        throw std::bad_alloc();
    }
    m_state->running = true;
}

void CRyvThread::WaitTermination()
{
    std::unique_lock lock(m_state->lock);
    m_state->ended.wait(lock, [this] { return !m_state->running; });
}

bool CRyvThread::WaitTermination(std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_state->lock);
    return m_state->ended.wait_for(lock, limit, [this] { return !m_state->running; });
}

bool CRyvThread::IsCurrent() const
{
    return t_currentThread == m_state.get();
}
