#pragma once

#include "common/tree_map.h"
#include "sdk/bus.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Services {

class CListenerWorker;

inline constexpr std::chrono::milliseconds kAnswerTimeout{5000};

// The bus. Each of its three tables has a lock of its own, held only to look something up or change it:
// never together with another, and never during a delivery.
class CServicesManager final : public IServicesManager {
public:
    explicit CServicesManager(std::chrono::milliseconds answerTimeout = kAnswerTimeout);
    ~CServicesManager();

    using IServicesManager::GetService;
    using IServicesManager::RegisterService;

    ServiceId RegisterService(const RYV_GUID& guid, void* service) override;
    int UnregisterService(ServiceId id) override;
    bool IsServiceRegistered(const RYV_GUID& guid) override;
    void* GetService(const RYV_GUID& guid) override;

    ListenerId RegisterListener(IEventListener* listener, const CRyvString& name) override;
    int UnregisterListener(ListenerId id) override;
    int SendToListener(ListenerId id, const RYV_GUID& source, std::u16string_view name, Payload d1, Payload d2,
                       Delivery delivery) override;

    EventId RegisterEvent(const RYV_GUID& source, std::u16string_view name) override;
    int UnregisterEvent(EventId id) override;
    int FireEvent(EventId id, Payload d1, Payload d2, Delivery delivery) override;
    SubscriptionId Subscribe(const RYV_GUID& source, std::u16string_view name, ListenerId listener) override;
    int Unsubscribe(SubscriptionId id) override;

    // In the order of registration.
    std::vector<ListenerId> GetListenerIds();
    // Whether the caller runs on that listener's thread.
    bool IsListenerThread(ListenerId id);

    // Waits for every subscriber of "Loaded" in turn, whatever the one before answered.
    void FireLoaded();

    // Stops every listener and forgets all that was registered, leaving the bus as it was constructed.
    void Clear();

private:
    struct ServiceEntry {
        ServiceId id = 0;
        void* service = nullptr;
    };
    struct EventEntry {
        RYV_GUID source;
        CRyvString name;
        // Ids count up, so this is the order of subscription.
        CTreeMap<SubscriptionId, ListenerId> subscriptions;
    };

    void RegisterSelf();
    std::shared_ptr<CListenerWorker> FindWorker(ListenerId id);
    std::optional<EventEntry> CopyEvent(EventId id);

    const std::chrono::milliseconds m_answerTimeout;
    EventId m_loadedEvent = 0;

    std::mutex m_servicesLock;
    CTreeMap<RYV_GUID, ServiceEntry> m_services;
    ServiceId m_nextServiceId = 0x10000001;

    std::mutex m_listenersLock;
    CTreeMap<ListenerId, std::shared_ptr<CListenerWorker>> m_listeners;
    ListenerId m_nextListenerId = 0x20000001;

    std::mutex m_eventsLock;
    CTreeMap<EventId, EventEntry> m_events;
    EventId m_nextEventId = 0x30000001;
    SubscriptionId m_nextSubscriptionId = 0x40000001;
};

} // namespace Services

// The program's one bus. Plug-ins are handed its address.
extern Services::CServicesManager g_ServicesManager;
