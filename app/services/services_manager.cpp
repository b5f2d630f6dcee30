/*
 * Keeps the tables of services, listeners and events through which modules find and call each
 * other. Each listener has a CListenerWorker; a delivery looks it up with FindWorker and hands it
 * a BusMessage. FireEvent first copies the event with CopyEvent and walks the copy, so handlers
 * run with no table locked and may call the bus themselves. Ids come from counters that are read
 * and raised under the lock of their table, and 0 is returned in place of an id on failure.
 * RegisterSelf enters the bus in its own tables, on construction and again at the end of Clear.
 */
#include "app/services/services_manager.h"

#include "app/services/listener_worker.h"

#include <new>
#include <utility>

// Globals of different source files are constructed in no fixed order, so the constructor of
// another global cannot count on the bus being there.
Services::CServicesManager g_ServicesManager;

namespace Services {
namespace {

// Nothing is thrown into another module: running out of memory is a result like any other.
template <class Operation>
auto UnlessOutOfMemory(std::invoke_result_t<Operation> failure, Operation operation)
{
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        // Locks taken inside the operation have been released by the unwinding before this value
        // is returned.
        return failure;
    }
}

} // namespace

CServicesManager::CServicesManager(std::chrono::milliseconds answerTimeout) : m_answerTimeout(answerTimeout)
{
    RegisterSelf();
}

CServicesManager::~CServicesManager()
{
    // Handlers may still be calling the bus, so their threads have to end while the tables and
    // locks exist.
    Clear();
}

void CServicesManager::RegisterSelf()
{
    // The table holds a void*, which must be cast back to the very type it was made from; hence
    // the cast to the interface, not the class.
    RegisterService(kBusGuid, static_cast<IServicesManager*>(this));
    m_loadedEvent = RegisterEvent(kBusGuid, events::kLoaded);
}

ServiceId CServicesManager::RegisterService(const RYV_GUID& guid, void* service)
{
    return UnlessOutOfMemory(0, [&] {
        const std::scoped_lock lock(m_servicesLock);
        m_services.Insert(guid, {m_nextServiceId, service});
        // The counter moves only after Insert has succeeded, so running out of memory uses up no
        // id.
        return m_nextServiceId++;
    });
}

int CServicesManager::UnregisterService(ServiceId id)
{
    const std::scoped_lock lock(m_servicesLock);
    // The table is keyed by GUID, so an id has to be searched for.
    return m_services.EraseIf([id](const auto& entry) { return entry.second.id == id; }) ? 0 : kUnknownId;
}

bool CServicesManager::IsServiceRegistered(const RYV_GUID& guid)
{
    const std::scoped_lock lock(m_servicesLock);
    return m_services.Find(guid) != nullptr;
}

// The lock covers the lookup alone. The bus does not own the service, so whoever registered it
// must keep it alive while callers use the pointer.
void* CServicesManager::GetService(const RYV_GUID& guid)
{
    const std::scoped_lock lock(m_servicesLock);
    const ServiceEntry* entry = m_services.Find(guid);
    return entry ? entry->service : nullptr;
}

ListenerId CServicesManager::RegisterListener(IEventListener* listener, const CRyvString& name)
{
    return UnlessOutOfMemory(0, [&] {
        // The worker is started before the lock is taken, so other threads can use the table
        // meanwhile.
        auto worker = CListenerWorker::Start(listener, name);
        const std::scoped_lock lock(m_listenersLock);
        m_listeners.Insert(m_nextListenerId, std::move(worker));
        return m_nextListenerId++;
    });
}

int CServicesManager::UnregisterListener(ListenerId id)
{
    {
        // Subscriptions go first, so that an event fired from here on no longer reaches the
        // listener while its worker is being stopped.
        const std::scoped_lock lock(m_eventsLock);
        for (auto& [eventId, event] : m_events)
            event.subscriptions.EraseIf([id](const auto& subscription) { return subscription.second == id; });
    }
    const auto worker = FindWorker(id);
    if (!worker)
        return kUnknownId;

    // The entry stays until the handler is done, so that whoever unregisters it at the same time waits as well.
    worker->Stop();
    // No lock is held while waiting: the handler that is being waited for may itself need the bus
    // to finish.
    worker->Join();
    const std::scoped_lock lock(m_listenersLock);
    return m_listeners.Erase(id) ? 0 : kUnknownId;
}

int CServicesManager::SendToListener(ListenerId id, const RYV_GUID& source, std::u16string_view name, Payload d1,
                                     Payload d2, Delivery delivery)
{
    const auto worker = FindWorker(id);
    if (!worker)
        return kUnknownId;
    return UnlessOutOfMemory(delivery != Delivery::Post ? kNoAnswer : 0, [&] {
        BusMessage message{source, name, std::move(d1), std::move(d2)};
        if (delivery != Delivery::Post)
            return worker->Send(std::move(message), m_answerTimeout).value_or(kUnknownId);
        return worker->Post(std::move(message)) ? kQueued : kUnknownId;
    });
}

EventId CServicesManager::RegisterEvent(const RYV_GUID& source, std::u16string_view name)
{
    return UnlessOutOfMemory(0, [&] {
        const std::scoped_lock lock(m_eventsLock);
        m_events.Insert(m_nextEventId, {source, name});
        return m_nextEventId++;
    });
}

int CServicesManager::UnregisterEvent(EventId id)
{
    const std::scoped_lock lock(m_eventsLock);
    return m_events.Erase(id) ? 0 : kUnknownId;
}

// With Post and EachInTurn the answers are dropped and the result is 0. Otherwise the first answer
// other than 0 ends the round and is returned: if three subscribers would answer 0, 5 and 0, the
// third is not asked and the caller gets 5. A worker that gives no value counts as 0.
int CServicesManager::FireEvent(EventId id, Payload d1, Payload d2, Delivery delivery)
{
    return UnlessOutOfMemory(delivery != Delivery::Post ? kOutOfMemory : kPostFailed, [&] {
        const auto event = CopyEvent(id);
        if (!event)
            return kUnknownId;
        for (const auto& [subscription, listener] : event->subscriptions) {
            const auto worker = FindWorker(listener);
            // The listener may have been unregistered since the event was copied.
            if (!worker)
                continue;
            BusMessage message{event->source, event->name, d1, d2};
            if (delivery == Delivery::Post)
                worker->Post(std::move(message));
            else if (delivery == Delivery::EachInTurn)
                worker->Send(std::move(message), m_answerTimeout);
            else if (const int result = worker->Send(std::move(message), m_answerTimeout).value_or(0); result != 0)
                return result;
        }
        return 0;
    });
}

SubscriptionId CServicesManager::Subscribe(const RYV_GUID& source, std::u16string_view name, ListenerId listener)
{
    // The return type is spelled out because the counter and the literal 0 need not deduce to the
    // same type.
    return UnlessOutOfMemory(0, [&]() -> SubscriptionId {
        const std::scoped_lock lock(m_eventsLock);
        for (auto& [eventId, event] : m_events) {
            // The event must be registered before anyone can subscribe to it; without a match the
            // result is 0.
            if (event.source == source && event.name == name) {
                event.subscriptions.Insert(m_nextSubscriptionId, listener);
                return m_nextSubscriptionId++;
            }
        }
        return 0;
    });
}

int CServicesManager::Unsubscribe(SubscriptionId id)
{
    const std::scoped_lock lock(m_eventsLock);
    for (auto& [eventId, event] : m_events)
        event.subscriptions.Erase(id);
    return kUnknownId;
}

std::vector<ListenerId> CServicesManager::GetListenerIds()
{
    const std::scoped_lock lock(m_listenersLock);
    std::vector<ListenerId> ids;
    for (const auto& [id, worker] : m_listeners)
        ids.push_back(id);
    return ids;
}

bool CServicesManager::IsListenerThread(ListenerId id)
{
    const auto worker = FindWorker(id);
    return worker && worker->IsCurrent();
}

void CServicesManager::FireLoaded()
{
    // If registering the event had failed, its id would be 0 and the empty entry would leave
    // nothing to loop over.
    const EventEntry event = CopyEvent(m_loadedEvent).value_or(EventEntry());
    for (const auto& [subscription, listener] : event.subscriptions)
        SendToListener(listener, event.source, event.name, nullptr, nullptr, Delivery::Wait);
}

void CServicesManager::Clear()
{
    decltype(m_listeners) listeners;
    {
        const std::scoped_lock lock(m_listenersLock);
        // Once the table is empty, FindWorker finds nobody and new deliveries end with kUnknownId.
        // Services and events are cleared only after the joins, so a handler that is finishing can
        // still look them up. The id counters are not set back.
        std::swap(listeners, m_listeners);
    }
    // All are stopped before any is waited for, which frees handlers that wait on each other.
    for (const auto& [id, worker] : listeners)
        worker->Stop();
    for (const auto& [id, worker] : listeners)
        worker->Join();
    {
        const std::scoped_lock lock(m_servicesLock);
        m_services.Clear();
    }
    {
        const std::scoped_lock lock(m_eventsLock);
        m_events.Clear();
    }
    RegisterSelf();
}

std::shared_ptr<CListenerWorker> CServicesManager::FindWorker(ListenerId id)
{
    const std::scoped_lock lock(m_listenersLock);
    const auto* worker = m_listeners.Find(id);
    // The shared pointer is copied under the lock, which keeps the worker alive for the caller
    // even if its entry is erased a moment later.
    return worker ? *worker : nullptr;
}

std::optional<CServicesManager::EventEntry> CServicesManager::CopyEvent(EventId id)
{
    const std::scoped_lock lock(m_eventsLock);
    const EventEntry* event = m_events.Find(id);
    return event ? std::optional(*event) : std::nullopt;
}

} // namespace Services
