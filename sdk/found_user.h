#pragma once

#include "sdk/payloads.h"
#include "sdk/records.h"

// One hit of a search for users.
struct FoundUserInfo {
    // A temporary contact that the account made, so that the user can be added or written to.
    ContactId contact = 0;
    LayeredIcon icon;
    CRyvString screenName;
    CRyvString nick;
    CRyvString firstName;
    CRyvString lastName;
    CRyvString email;
    uint16_t gender = 0;
    uint16_t age = 0;
};

using SearchResultPayload = ValuePayload<FoundUserInfo>;
