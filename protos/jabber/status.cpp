#include "protos/jabber/status.h"

#include "protos/jabber/xml/namespaces.h"

#include <algorithm>

namespace jabber {

namespace {

using enum Status;

constexpr StatusTraits kStatuses[] = {
    {Offline, TextId::Offline, Offline},
    {Connecting, TextId::Connection, Connecting},
    {Online, TextId::Online, Online},
    {Invisible, TextId::Invisible, Invisible},
    {InvisibleForAll, TextId::InvisibleForAll, Invisible},
    {FreeForChat, TextId::FreeForChat, FreeForChat, "chat"},
    {Evil, TextId::Evil, Online, "", 4},
    {Depression, TextId::Depression, Online, "", 5},
    {AtHome, TextId::AtHome, Online, "", 6},
    {AtWork, TextId::AtWork, Online, "", 7},
    {Lunch, TextId::Lunch, Away, "away", 10},
    {Away, TextId::Away, Away, "away"},
    {NotAvailable, TextId::NotAvailable, NotAvailable, "xa"},
    {Occupied, TextId::Occupied, DoNotDisturb, "dnd", 8},
    {DoNotDisturb, TextId::DoNotDisturb, DoNotDisturb, "dnd"},
};

constexpr Status kMostReachableFirst[] = {FreeForChat,  Online,   Evil, Depression, AtHome,       AtWork,
                                          DoNotDisturb, Occupied, Away, Lunch,      NotAvailable, Invisible};

const StatusTraits* Find(auto value, auto field)
{
    const auto* found = std::ranges::find(kStatuses, value, field);
    return found == std::end(kStatuses) ? nullptr : found;
}

} // namespace

const StatusTraits* FindStatus(Status status)
{
    return Find(status, &StatusTraits::status);
}

Status StatusOfPresence(const XmlNode& presence)
{
    Status status = Online;
    if (const XmlNode* show = presence.Child("show"); show && show->HasText()) {
        if (const auto* shown = Find(std::string_view(show->escapedText), &StatusTraits::show))
            status = shown->nearest;
    }
    for (const XmlNode& x : presence.children) {
        if (x.name != "x" || !x.IsIn(xmlns::kStatus))
            continue;
        const int value = static_cast<int>(x.AttributeText("value").Uint());
        if (const auto* extended = Find(value, &StatusTraits::extension); extended && value != 0)
            status = extended->status;
    }
    return status;
}

Status MergeStatus(Status a, Status b)
{
    for (const Status status : kMostReachableFirst) {
        if (a == status || b == status)
            return status;
    }
    return b == Offline ? Offline : a;
}

} // namespace jabber
