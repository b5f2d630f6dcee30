#include "app/services/service_endpoint.h"

#include "sdk/payloads.h"

#include <future>

namespace Services {

// A command without a name means nothing to any listener, but it waits its turn. It is posted, since the bus gives up
// on a waiting one, and tells of its end by breaking the promise that it carries.
void FinishQueuedWork(IServicesManager& bus, ListenerId listener)
{
    std::promise<void> promise;
    const std::future<void> released = promise.get_future();
    Payload marker = MakePayload<ValuePayload<std::promise<void>>>(std::move(promise));
    bus.SendToListener(listener, kBusGuid, {}, std::move(marker), nullptr, Delivery::Post);
    released.wait();
}

ServiceEndpoint::ServiceEndpoint(IServicesManager& bus, const RYV_GUID& guid, IEventListener* listener,
                                 const CRyvString& name, std::initializer_list<std::u16string_view> events)
    : m_bus(bus), m_guid(guid), m_listenerId(bus.RegisterListener(listener, name))
{
    for (const std::u16string_view event : events)
        m_events[event] = m_bus.RegisterEvent(m_guid, event);
    Subscribe(kBusGuid, events::kLoaded);
}

void ServiceEndpoint::Subscribe(const RYV_GUID& source, std::u16string_view event) const
{
    m_bus.Subscribe(source, event, m_listenerId);
}

void ServiceEndpoint::Post(std::u16string_view event, Payload d1, Payload d2) const
{
    m_bus.FireEvent(m_events.at(event), std::move(d1), std::move(d2), Delivery::Post);
}

int ServiceEndpoint::FireAndWait(std::u16string_view event, Payload d1, Payload d2) const
{
    return m_bus.FireEvent(m_events.at(event), std::move(d1), std::move(d2), Delivery::Wait);
}

void ServiceEndpoint::FireToEach(std::u16string_view event, Payload d1, Payload d2) const
{
    m_bus.FireEvent(m_events.at(event), std::move(d1), std::move(d2), Delivery::EachInTurn);
}

void ServiceEndpoint::PostToSelf(std::u16string_view command, Payload d1, Payload d2) const
{
    m_bus.SendToListener(m_listenerId, m_guid, command, std::move(d1), std::move(d2), Delivery::Post);
}

void ServiceEndpoint::StopListening() const
{
    m_bus.UnregisterListener(m_listenerId);
}

} // namespace Services
