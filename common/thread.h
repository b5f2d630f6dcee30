#pragma once

#include "common/string.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// A lock that its holder may enter again. Hold it with std::scoped_lock.
class CRyvCriticalSection {
public:
    void Enter() { m_mutex.lock(); }
    void Leave() { m_mutex.unlock(); }
    bool TryEnter() { return m_mutex.try_lock(); }

    void lock() { Enter(); }
    void unlock() { Leave(); }
    bool try_lock() { return TryEnter(); }

private:
    std::recursive_mutex m_mutex;
};

// A signal that releases one wait and is then reset. Setting it twice counts once.
class CRyvEvent {
public:
    void Set();
    void Wait();
    // False when the time ran out.
    bool Wait(std::chrono::milliseconds limit);

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_set = false;
};

// A thread that starts with Resume. Its owner tells the routine to end and waits for that; destroying the object
// neither stops the thread nor waits for it.
class CRyvThread {
public:
    CRyvThread(CRyvString name, std::function<void()> routine);
    CRyvThread(const CRyvThread&) = delete;
    CRyvThread& operator=(const CRyvThread&) = delete;
    ~CRyvThread();

    void Resume();

    // A thread that was never started counts as ended. Neither form may be called on the thread itself.
    void WaitTermination();
    bool WaitTermination(std::chrono::milliseconds limit);

    bool IsCurrent() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};
