#include "protos/tuk/account.h"
#include "sdk/protocol_plugin.h"

using namespace tuk;

void GetProtocolInfoFunc(Services::IServicesManager*, CRyvArray<Protocols::ProtocolInfo>& kinds)
{
    kinds.Add({
        .kind = kKind,
        .imageFile = kImageFiles[static_cast<size_t>(ImageId::Protocol)],
        .protocolName = kProtocolName,
        .displayName = kProtocolName,
        .authors = u"The Ryv developers",
    });
}

Services::ListenerId CreateAccountFunc(const RYV_GUID& kind, Services::IServicesManager* bus, AccountId account,
                                       Services::ListenerId owner)
{
    if (kind != kKind || !OscarAccount::CanRunOn(*bus))
        return 0;
    return Accounts().Add(std::make_shared<OscarAccount>(bus, account, owner, OscarAccount::kReconnectDelay,
                                                         LoginTimer::LimitOfThisRun(OscarAccount::kLoginTimeLimit)));
}

void DestroyAccountFunc(Services::ListenerId account)
{
    Accounts().Remove(account);
}
