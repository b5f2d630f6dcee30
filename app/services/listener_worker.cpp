/*
 * Runs one listener's handler on a thread of its own, one message at a time. Post and Send queue
 * messages through Enqueue; Run takes them out, delivers them and hands the result to a waiting
 * sender through its Answer. Stop has to come before Join, as Run ends only once the stop flag is
 * set.
 */
#include "app/services/listener_worker.h"

#include <algorithm>

namespace Services {

std::shared_ptr<CListenerWorker> CListenerWorker::Start(IEventListener* listener, const CRyvString& name)
{
    std::shared_ptr<CListenerWorker> worker(new CListenerWorker(listener));
    worker->m_thread.emplace(name, [worker] { worker->Run(); });
    worker->m_thread->Resume();
    return worker;
}

bool CListenerWorker::Post(BusMessage message)
{
    QueueItem item{std::move(message)};
    return Enqueue(item);
}

std::optional<int> CListenerWorker::Send(BusMessage message, std::chrono::milliseconds limit)
{
    // Queued from the worker's own thread, the message would wait for the very handler that is
    // sending it. It is handled at once instead, ahead of the queue.
    if (m_thread->IsCurrent())
        return Deliver(std::move(message));

    // Shared, because the sender may give up while the handler still runs, and GiveAnswer then
    // writes to it.
    const auto answer = std::make_shared<Answer>();
    QueueItem item{std::move(message), answer};
    if (!Enqueue(item))
        return std::nullopt;

    std::unique_lock lock(m_lock);
    if (answer->given.wait_for(lock, limit, [&] { return answer->result.has_value(); }))
        return answer->result;

    // What has not started is withdrawn. A running handler finishes, and its result goes nowhere.
    if (const auto queued = std::ranges::find(m_queue, answer, &QueueItem::answer); queued != m_queue.end()) {
        // item was declared before the lock, so the withdrawn payloads are destroyed after the
        // lock is released.
        item = std::move(*queued);
        m_queue.erase(queued);
    }
    return kNoAnswer;
}

void CListenerWorker::Stop()
{
    std::deque<QueueItem> dropped;
    {
        const std::scoped_lock lock(m_lock);
        m_stopped = true;
        dropped.swap(m_queue);
    }
    m_wake.notify_one();
    for (QueueItem& item : dropped) {
        // Payloads go before the sender wakes. A sender dropped here gets 0, while one that comes
        // after the stop gets nothing.
        item.message = {};
        GiveAnswer(item, 0);
    }
}

void CListenerWorker::Join()
{
    if (!m_thread->IsCurrent())
        m_thread->WaitTermination();
}

bool CListenerWorker::Enqueue(QueueItem& item)
{
    {
        const std::scoped_lock lock(m_lock);
        if (m_stopped)
            return false;
        // The item is moved only on success; a refused one stays with the caller and dies outside
        // the lock.
        m_queue.push_back(std::move(item));
    }
    m_wake.notify_one();
    return true;
}

std::optional<CListenerWorker::QueueItem> CListenerWorker::Dequeue()
{
    std::unique_lock lock(m_lock);
    m_wake.wait(lock, [this] { return m_stopped || !m_queue.empty(); });
    // The stop flag wins over anything still queued.
    if (m_stopped)
        return std::nullopt;
    QueueItem item = std::move(m_queue.front());
    m_queue.pop_front();
    return item;
}

void CListenerWorker::Run()
{
    while (auto item = Dequeue())
        GiveAnswer(*item, Deliver(std::move(item->message)));
}

// Takes the message, so that its payloads are released before the sender hears the result.
int CListenerWorker::Deliver(BusMessage message)
{
    const auto [source, name, d1, d2] = std::move(message);
    return m_listener ? m_listener->OnEvent(source, name, d1.get(), d2.get()) : 0;
}

void CListenerWorker::GiveAnswer(const QueueItem& item, int result)
{
    if (!item.answer)
        return;
    {
        // Send tests the result under the same lock, so the notification cannot fall between its
        // test and its wait.
        const std::scoped_lock lock(m_lock);
        item.answer->result = result;
    }
    item.answer->given.notify_one();
}

} // namespace Services
