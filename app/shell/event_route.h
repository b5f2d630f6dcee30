#pragma once

#include "app/services/services_manager.h"
#include "platform/ui/application.h"
#include "platform/ui/window.h"
#include "sdk/payloads.h"

#include <span>

struct EventData {
    Services::CSharedData* d1;
    Services::CSharedData* d2;

    // The account, group or contact that the event is about.
    uint32_t Id() const { return IntOf(d1); }
};

// A row of a listener's table: an event, and the member that handles it on the listener's thread.
template <class Listener>
struct EventRoute {
    RYV_GUID source;
    std::u16string_view name;
    void (Listener::*handler)(const EventData&);
};

template <class Listener>
void SubscribeRoutes(std::span<const EventRoute<Listener>> routes, Services::ListenerId listener)
{
    for (const auto& route : routes)
        g_ServicesManager.Subscribe(route.source, route.name, listener);
}

template <class Listener>
void RouteEvent(std::span<const EventRoute<Listener>> routes, Listener& listener, const RYV_GUID& source,
                std::u16string_view name, const EventData& data)
{
    for (const auto& route : routes) {
        if (route.name == name && route.source == source)
            return (listener.*route.handler)(data);
    }
}

// From any thread. The work is dropped when the window has gone by its turn, so it may use the window's object.
template <class Work>
void PostWindowWork(HWND window, Work work)
{
    PostToMainThread([window, work = std::move(work)]() mutable {
        if (IsWindow(window))
            work();
    });
}
