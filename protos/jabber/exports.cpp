/*
 * Connects the Jabber accounts to the host program: lists a protocol for each account kind, and
 * creates and destroys accounts. A created account is shared through the Accounts() collection,
 * and the number that adding it returns is what the host hands back to destroy it.
 */
#include "protos/jabber/account.h"
#include "protos/jabber/resources.h"
#include "sdk/protocol_plugin.h"

using namespace jabber;

void GetProtocolInfoFunc(Services::IServicesManager*, CRyvArray<Protocols::ProtocolInfo>& kinds)
{
    for (const XmppAccountKind& kind : AccountKinds()) {
        kinds.Add({.kind = kind.guid,
                   .imageFile = kind.protocolImage,
                   .protocolName = kProtocolName,
                   .displayName = kind.displayText,
                   .authors = u"The Ryv developers"});
    }
}

Services::ListenerId CreateAccountFunc(const RYV_GUID& kind, Services::IServicesManager* bus, AccountId account,
                                       Services::ListenerId owner)
{
    auto* protocols = bus->GetService<Protocols::IProtocolsManager>();
    auto* list = bus->GetService<Services::IContactListData>();
    auto* network = bus->GetService<Services::INetworkService>();
    // The account gets references to all three services, so none may be missing. Zero tells the
    // host that no account was made.
    if (!protocols || !list || !network)
        return 0;
    const XmppAccount::Host host{*bus, *protocols, *list, *network};
    return Accounts().Add(std::make_shared<XmppAccount>(FindAccountKind(kind), host, account, owner,
                                                        LoginTimer::LimitOfThisRun(XmppAccount::kLoginTimeLimit)));
}

void DestroyAccountFunc(Services::ListenerId account)
{
    Accounts().Remove(account);
}
