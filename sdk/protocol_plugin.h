#pragma once

#include "common/array.h"
#include "sdk/bus.h"
#include "sdk/records.h"

// A protocol plug-in is the library Protos/NAME/NAME.so with the three exports declared here.
namespace Protocols {

// One kind of account that a plug-in offers.
struct ProtocolInfo {
    // Also the source of every report of its accounts.
    RYV_GUID kind;
    // A picture in the plug-in's folder.
    CRyvString imageFile;
    // The name of that folder.
    CRyvString protocolName;
    CRyvString displayName;
    // These two are shown in the about box.
    CRyvString extraText;
    CRyvString authors;
};

} // namespace Protocols

extern "C" {

// Appends the plug-in's kinds. The library is loaded for this call alone, so it keeps nothing.
[[gnu::visibility("default")]] void GetProtocolInfoFunc(Services::IServicesManager* bus,
                                                        CRyvArray<Protocols::ProtocolInfo>& kinds);

// Gives the new account's listener, or 0. The account reports to `owner`.
[[gnu::visibility("default")]] Services::ListenerId
CreateAccountFunc(const RYV_GUID& kind, Services::IServicesManager* bus, AccountId account, Services::ListenerId owner);

// Deletes the account, whose listener has handled "Destroy" and been stopped. An unknown one is ignored.
// It never runs at the same time as CreateAccountFunc.
[[gnu::visibility("default")]] void DestroyAccountFunc(Services::ListenerId account);
}
