// Who is online, and how the list shows it.

#include "protos/tuk/account.h"

#include "protos/tuk/wire/fields.h"
#include "protos/tuk/wire/user_info.h"

#include <utility>

namespace tuk {
namespace {

// The program's list keeps a copy of each membership, as a property of the contact.
constexpr struct {
    bool ListMembership::*isOn;
    std::u16string_view key;
    ImageId image;
} kListMarks[] = {
    {&ListMembership::visible, u"In visible list", ImageId::InVisibleList},
    {&ListMembership::invisible, u"In invisible list", ImageId::InInvisibleList},
    {&ListMembership::ignored, u"In ignore list", ImageId::InIgnoreList},
};

// Being offline is tested first, then the recognised client, then the kind of name. A named
// contact with a recognised client thus gets RyvOnline while connected and AimOffline otherwise.
ImageId BaseImage(const CRyvString& screenName, const Presence& presence)
{
    const bool named = IsNonNumericScreenName(screenName);
    if (!IsConnected(presence.status))
        return named ? ImageId::AimOffline : ImageId::Offline;
    if (CapabilityTable::IdentifyClient(presence.userInfo) != ClientKind::Other)
        return ImageId::RyvOnline;
    return named ? ImageId::AimOnline : ImageId::Online;
}

} // namespace

void OscarAccount::OnBuddySnac(const SnacHeader& header, ByteReader body)
{
    if (header.id != SnacId::BuddyArrived && header.id != SnacId::BuddyDeparted)
        return;
    auto user = UserInfoBlock::Unpack(body);
    if (!user)
        return;
    // A new contact's arrival can overtake the acknowledgement of its item.
    const RosterEntry* entry = m_roster.FindContactByName(user->screenName);
    if (!entry && !IsBeingAdded(user->screenName))
        return;

    // The presence is kept even when there is no entry yet. PlaceContact pushes the status once
    // the add is acknowledged, and finds it here.
    Presence& presence = m_presence[user->screenName];
    // An arrival replaces the whole presence, while a departure changes only the status and leaves
    // the old userInfo behind. BaseImage and XStatusOf therefore check the status before they look
    // at userInfo.
    if (header.id == SnacId::BuddyArrived)
        presence = {StatusIndexFromWord(user->GetStatusWord()), std::move(user->tlvs)};
    else
        presence.status = Status::Offline;
    if (entry)
        PushContactStatus(*entry);
}

// A name not in the map gets one shared default presence, so the caller needs no null check. A
// reference into the map holds only until that element is erased.
const Presence& OscarAccount::PresenceOf(const CRyvString& screenName) const
{
    static const Presence unknown;
    const auto found = m_presence.find(NormalName(screenName));
    return found == m_presence.end() ? unknown : found->second;
}

// Gives 0 for no status to show, which callers use as false.
int OscarAccount::XStatusOf(const RosterEntry& entry) const
{
    const Presence& presence = PresenceOf(entry.item.name);
    return IsConnected(presence.status) ? XStatusTable::IndexOf(presence.userInfo) : 0;
}

void OscarAccount::SetContactsOffline()
{
    const Services::ContactListTransaction transaction(m_contactList);
    // The map is emptied before the loop starts, so that PushContactStatus finds no presence for
    // the name and shows the default one. The old map lives on as the range of the loop, and only
    // contacts that were connected are pushed.
    for (const auto& [name, presence] : std::exchange(m_presence, {})) {
        const RosterEntry* entry = m_roster.FindContactByName(name);
        if (entry && IsConnected(presence.status))
            PushContactStatus(*entry);
    }
}

// Whether the marks have changed.
bool OscarAccount::StoreListMarks(const RosterEntry& entry)
{
    const ListMembership lists = m_roster.GetListMembership(entry.item.name);
    ListMembership stored;
    for (const auto& mark : kListMarks)
        stored.*mark.isOn = m_contactList.GetItemInt8(entry.HostItem(), mark.key).value_or(0) != 0;
    if (stored == lists)
        return false;
    // One difference is enough to write all the marks again. If just "ignored" was switched on,
    // visible and invisible are written with the values they had.
    for (const auto& mark : kListMarks)
        m_contactList.SetItemInt8(entry.HostItem(), mark.key, lists.*mark.isOn);
    return true;
}

int OscarAccount::GetContactStatusInfo(ContactId contact, ContactStatusInfo& info)
{
    info = FillContactStatusInfo(contact);
    return 0;
}

// The marks are read from the properties in the program's list, not from the roster.
// StoreListMarks must therefore run before the status is pushed, or the old marks are shown again.
ContactStatusInfo OscarAccount::FillContactStatusInfo(ContactId contact) const
{
    // By name: the entries of the cache are bound to no contact.
    const RosterEntry* entry = m_roster.FindContactByName(NameOf(contact));
    // A contact that has just joined the server's list may still be on its way into its group.
    const bool inGroup = m_contactList.GetContactGroup(contact) != 0 ||
                         (entry && entry->HostItem() == contact && entry->item.groupId != 0);

    ContactStatusInfo info;
    // The status index keeps its default here. A contact in a group but without an entry looks
    // offline; one outside the groups gets the NotInList image, even when a local entry exists for
    // it.
    if (!entry || !inGroup) {
        info.statusIcons.Add({Image(inGroup ? ImageId::Offline : ImageId::NotInList)});
        return info;
    }

    const Presence& presence = PresenceOf(entry->item.name);
    info.statusIndex = static_cast<int>(presence.status);
    info.statusIcons.Add(StatusIcon(BaseImage(entry->item.name, presence), presence.status));
    if (const int xStatus = XStatusOf(*entry))
        info.statusIcons.Add({Image(XStatusImage(xStatus))});

    for (const auto& mark : kListMarks) {
        if (m_contactList.GetItemInt8(contact, mark.key).value_or(0) != 0)
            info.extraIcons.Add({Image(mark.image)});
    }
    if (entry->item.AwaitsAuthorization())
        info.extraIcons.Add({Image(ImageId::AuthorizationRequired)});
    return info;
}

void OscarAccount::PushContactStatus(const RosterEntry& entry)
{
    m_contactList.SetContactStatus(entry.HostItem(), FillContactStatusInfo(entry.HostItem()));
}

} // namespace tuk
