#include "app/services/built_in_services.h"

#include "app/services/contacts/contact_list_data.h"
#include "app/services/network/network_service.h"
#include "app/services/protocols/protocols_manager.h"
#include "app/services/settings_service.h"

using namespace Services;

ISettingsService* g_SettingsService = nullptr;
IResourcesService* g_ResourcesService = nullptr;
INetworkService* g_NetworkService = nullptr;
IContactListData* g_ContactListData = nullptr;
Protocols::IProtocolsManager* g_ProtocolsManager = nullptr;

namespace {

// In the order of construction. The settings come first and go last, writing the file as they do.
struct BuiltInServices {
    explicit BuiltInServices(ServicesEnvironment environment)
        : resources(environment.resources ? g_ServicesManager.RegisterService(environment.resources) : 0),
          contacts(g_ServicesManager, std::move(environment.acceptsOnlyListedSenders))
    {
    }

    CSettingsService settings{g_ServicesManager};
    ServiceId resources;
    CNetworkService network{g_ServicesManager};
    CContactListData contacts;
    Protocols::CProtocolsManager protocols{g_ServicesManager};
};

std::unique_ptr<BuiltInServices> g_services;

} // namespace

void CreateBuiltInServices(ServicesEnvironment environment)
{
    g_ResourcesService = environment.resources;
    g_services = std::make_unique<BuiltInServices>(std::move(environment));
    g_SettingsService = &g_services->settings;
    g_NetworkService = &g_services->network;
    g_ContactListData = &g_services->contacts;
    g_ProtocolsManager = &g_services->protocols;
}

void FireServicesLoaded()
{
    g_ServicesManager.FireLoaded();
}

void FinishQueuedServicesWork()
{
    // The manager first: what it does ends up in the other's queue.
    g_services->protocols.FinishQueuedWork();
    g_services->contacts.FinishQueuedWork();
}

void DestroyBuiltInServices()
{
    if (!g_services)
        return;

    // The road of a message is closed from its start, so that each one that is under way still arrives, and no account
    // is halfway through a contact when the lists are saved. No service is freed until all listeners have stopped.
    g_services->protocols.Shutdown();
    g_services->contacts.Shutdown();
    g_services->network.Shutdown();
    for (const ListenerId listener : g_ServicesManager.GetListenerIds())
        FinishQueuedWork(g_ServicesManager, listener);
    g_ServicesManager.Clear();

    g_ProtocolsManager = nullptr;
    g_ContactListData = nullptr;
    g_NetworkService = nullptr;
    g_ResourcesService = nullptr;
    g_SettingsService = nullptr;
    g_services.reset();
}
