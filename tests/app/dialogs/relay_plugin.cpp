/*
 * Offers one protocol kind and passes account creation to the IAccountMaker service on the bus;
 * destruction does nothing here.
 */
#include "relay_plugin.h"

using namespace Services;

void GetProtocolInfoFunc(IServicesManager*, CRyvArray<Protocols::ProtocolInfo>& kinds)
{
    kinds.Add({IAccountMaker::kKind, u"", u"Relay", u"Relay net", u"Written by", u"the tests"});
}

ListenerId CreateAccountFunc(const RYV_GUID&, IServicesManager* bus, AccountId account, ListenerId owner)
{
    return bus->GetService<IAccountMaker>()->MakeAccount(account, owner);
}

void DestroyAccountFunc(ListenerId) {}
