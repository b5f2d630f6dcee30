#pragma once

#include "sdk/protocol_plugin.h"

// A plug-in whose accounts are made and owned by the test, which puts this service on the bus.
class IAccountMaker {
public:
    static constexpr RYV_GUID kGuid{0x33, 0, 0, {}};
    static constexpr RYV_GUID kKind{0x44, 0, 0, {}};

    // 0 refuses.
    virtual Services::ListenerId MakeAccount(AccountId account, Services::ListenerId owner) = 0;

protected:
    ~IAccountMaker() = default;
};
