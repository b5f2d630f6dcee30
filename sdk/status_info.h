#pragma once

#include "sdk/payloads.h"
#include "sdk/records.h"

// Every protocol shares these two status codes. A higher one means connected, in the status that it names.
inline constexpr int kStatusOffline = 0;
inline constexpr int kStatusConnecting = 1;

constexpr bool IsConnectedStatus(int status)
{
    return status > kStatusConnecting;
}

// A status that an account offers.
struct StatusInfo {
    int status = kStatusOffline;
    CRyvString caption;
    LayeredIcon icon;
};

// A contact's status as its account reports it.
struct ContactStatusInfo {
    int statusIndex = kStatusOffline;
    // Drawn left of the name.
    CRyvArray<LayeredIcon> statusIcons;
    // Drawn at the right edge: list marks and the like.
    CRyvArray<LayeredIcon> extraIcons;

    bool operator==(const ContactStatusInfo&) const = default;
};

// A question about many contacts: the asker names them, and the account fills in their statuses.
struct ContactStatusQuery {
    ContactId contact = 0;
    ContactStatusInfo status;
};
using ContactStatusQueries = CRyvArray<ContactStatusQuery>;

struct StatusButtonInfo {
    // An account's buttons count from 0, in the order in which it added them.
    int buttonIndex = 0;
    LayeredIcon icon;
};

using StatusInfoPayload = ValuePayload<StatusInfo>;
using ContactStatusPayload = ValuePayload<ContactStatusInfo>;
using LayeredIconPayload = ValuePayload<LayeredIcon>;
using StatusButtonPayload = ValuePayload<StatusButtonInfo>;
