#pragma once

#include "common/thread.h"
#include "sdk/bus.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

namespace Services {

struct BusMessage {
    RYV_GUID source;
    CRyvString name;
    Payload d1;
    Payload d2;
};

// One listener's queue and thread. The thread keeps the worker alive, so a handler may stop its own worker.
// The lock guards the queue, the stop flag and the senders' answers; no handler runs and no payload dies under it.
class CListenerWorker {
public:
    static std::shared_ptr<CListenerWorker> Start(IEventListener* listener, const CRyvString& name);

    // False when the worker has been stopped.
    bool Post(BusMessage message);
    // The handler's result or kNoAnswer; nothing when the worker had been stopped.
    std::optional<int> Send(BusMessage message, std::chrono::milliseconds limit);

    bool IsCurrent() const { return m_thread->IsCurrent(); }

    // Drops what is queued. No handler starts after this.
    void Stop();
    // Lets the running handler of a stopped worker finish.
    void Join();

private:
    struct Answer {
        std::optional<int> result;
        std::condition_variable given;
    };
    struct QueueItem {
        BusMessage message;
        // Null when nobody waits.
        std::shared_ptr<Answer> answer;
    };

    explicit CListenerWorker(IEventListener* listener) : m_listener(listener) {}

    bool Enqueue(QueueItem& item);
    std::optional<QueueItem> Dequeue();
    void Run();
    int Deliver(BusMessage message);
    void GiveAnswer(const QueueItem& item, int result);

    IEventListener* const m_listener;
    std::optional<CRyvThread> m_thread;

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<QueueItem> m_queue;
    bool m_stopped = false;
};

} // namespace Services
