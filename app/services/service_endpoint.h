#pragma once

#include "sdk/bus.h"

#include <initializer_list>
#include <map>

namespace Services {

// Returns once that listener has handled, or dropped, what is queued now, however long it takes. Not on its own thread.
void FinishQueuedWork(IServicesManager& bus, ListenerId listener);

// A built-in service's own listener and events, with the service's GUID as the source of all that it sends.
// Any thread may use it.
class ServiceEndpoint {
public:
    // The listener is subscribed to "Loaded". The events' names must be constants.
    ServiceEndpoint(IServicesManager& bus, const RYV_GUID& guid, IEventListener* listener, const CRyvString& name,
                    std::initializer_list<std::u16string_view> events);

    ListenerId GetListenerId() const { return m_listenerId; }
    void Subscribe(const RYV_GUID& source, std::u16string_view event) const;

    void Post(std::u16string_view event, Payload d1 = nullptr, Payload d2 = nullptr) const;
    int FireAndWait(std::u16string_view event, Payload d1, Payload d2 = nullptr) const;
    // Waits for every subscriber in turn, however late one is.
    void FireToEach(std::u16string_view event, Payload d1, Payload d2 = nullptr) const;
    // Has the service's own thread do something, after what is queued already.
    void PostToSelf(std::u16string_view command, Payload d1, Payload d2 = nullptr) const;

    void FinishQueuedWork() const { Services::FinishQueuedWork(m_bus, m_listenerId); }
    void StopListening() const;

private:
    IServicesManager& m_bus;
    const RYV_GUID m_guid;
    const ListenerId m_listenerId;
    std::map<std::u16string_view, EventId> m_events;
};

} // namespace Services
