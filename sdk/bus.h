#pragma once

#include "common/guid.h"
#include "common/string.h"
#include "sdk/shared_data.h"

#include <cstdint>

namespace Services {

// The top four bits of an id tell its kind. Ids are never reused, and 0 is none.
using ServiceId = uint32_t;
using ListenerId = uint32_t;
using EventId = uint32_t;
using SubscriptionId = uint32_t;

// What the bus answers in place of a handler.
inline constexpr int kQueued = 1;
inline constexpr int kOutOfMemory = -1;
inline constexpr int kUnknownId = -2;
inline constexpr int kPostFailed = -3;
inline constexpr int kNoAnswer = static_cast<int>(0xCCCCCCCC);

// EachInTurn waits for one subscriber after the other, whatever each answers or however late, and gives 0: an event
// that every subscriber must hear once. To a single listener it is Wait.
enum class Delivery { Post, Wait, EachInTurn };

// The bus's own identity, and the settings section of the program as a whole.
inline constexpr RYV_GUID kBusGuid{};
// The source of the main window's events, and the settings section of the options.
inline constexpr RYV_GUID kMainWindowGuid{0x5CA0CBC1, 0x999A, 0x4EA2, {0x8B, 0x44, 0xF8, 0xF6, 0x7D, 0x7F, 0x8E, 0xBE}};

class IEventListener {
public:
    // Runs on the listener's own thread, one delivery at a time, in the order in which they were queued.
    // It never waits for the main thread. Either payload may be null.
    virtual int OnEvent(const RYV_GUID& source, const CRyvString& name, CSharedData* d1, CSharedData* d2) = 0;

protected:
    ~IEventListener() = default;
};

// Where the program and its plug-ins meet: services by GUID, listeners with a thread each, and events.
// Any thread may call any operation, and no lock of the bus is held while a handler runs.
class IServicesManager {
public:
    // `service` points to the interface that callers expect. A GUID keeps its first registration.
    virtual ServiceId RegisterService(const RYV_GUID& guid, void* service) = 0;
    virtual int UnregisterService(ServiceId id) = 0;
    virtual bool IsServiceRegistered(const RYV_GUID& guid) = 0;
    virtual void* GetService(const RYV_GUID& guid) = 0;

    // The same for an interface that names its GUID as kGuid.
    template <class Interface>
    ServiceId RegisterService(Interface* service)
    {
        return RegisterService(Interface::kGuid, service);
    }
    template <class Interface>
    Interface* GetService()
    {
        return static_cast<Interface*>(GetService(Interface::kGuid));
    }

    virtual ListenerId RegisterListener(IEventListener* listener, const CRyvString& name) = 0;
    // Drops what is queued (a waiting sender gets 0) and lets a running handler finish, so the listener can be freed
    // afterwards. Hold no lock that the handler takes. From the handler itself it returns at once.
    virtual int UnregisterListener(ListenerId id) = 0;

    // Post gives kQueued. Wait gives the handler's result, or kNoAnswer after five seconds; on the listener's own
    // thread it runs the handler at once.
    virtual int SendToListener(ListenerId id, const RYV_GUID& source, std::u16string_view name, Payload d1, Payload d2,
                               Delivery delivery) = 0;

    virtual EventId RegisterEvent(const RYV_GUID& source, std::u16string_view name) = 0;
    virtual int UnregisterEvent(EventId id) = 0;
    // Delivers in the order of subscription. With Wait, the first result other than 0 ends that and is returned.
    virtual int FireEvent(EventId id, Payload d1, Payload d2, Delivery delivery) = 0;
    // 0 when there is no such event yet.
    virtual SubscriptionId Subscribe(const RYV_GUID& source, std::u16string_view name, ListenerId listener) = 0;
    virtual int Unsubscribe(SubscriptionId id) = 0;

protected:
    ~IServicesManager() = default;
};

} // namespace Services

namespace events {

// From the bus, once, when every service and window exists.
inline constexpr std::u16string_view kLoaded = u"Loaded";

} // namespace events
