#pragma once

#include "app/services/services_manager.h"
#include "sdk/contact_list_data.h"
#include "sdk/network_service.h"
#include "sdk/protocols_manager.h"
#include "sdk/resources_service.h"
#include "sdk/settings_service.h"

#include <functional>

// How the program reaches its services; each is null while its service does not exist. Plug-ins ask the bus.
extern Services::ISettingsService* g_SettingsService;
extern Services::IResourcesService* g_ResourcesService;
extern Services::INetworkService* g_NetworkService;
extern Services::IContactListData* g_ContactListData;
extern Protocols::IProtocolsManager* g_ProtocolsManager;

// What the services need of the layers above them. Both are used from any thread until DestroyBuiltInServices returns.
struct ServicesEnvironment {
    // It is put on the bus, and taken off, with the others.
    Services::IResourcesService* resources = nullptr;
    // The option "Accept messages only from contacts in my list".
    std::function<bool()> acceptsOnlyListedSenders;
};

// These are called on the main thread, in this order.
void CreateBuiltInServices(ServicesEnvironment environment);
// Once every listener has subscribed: the stored accounts come to life.
void FireServicesLoaded();
// Returns once the services have passed on, or carried out, what was asked of them so far.
void FinishQueuedServicesWork();
// Ends and saves the accounts, saves the contact lists, and writes the settings file. Listeners that are still on the
// bus get all that was reported, and are stopped before any service is freed; other threads that use a service must
// have ended before the call.
void DestroyBuiltInServices();
