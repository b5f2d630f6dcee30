#pragma once

// The statuses that an account can offer. The numbers are the status codes of the bus.
enum class Status {
    Offline,
    Connecting,
    Online,
    Invisible,
    InvisibleForAll,
    FreeForChat,
    Evil,
    Depression,
    AtHome,
    AtWork,
    Lunch,
    Away,
    NotAvailable,
    Occupied,
    DoNotDisturb,
    Count
};
