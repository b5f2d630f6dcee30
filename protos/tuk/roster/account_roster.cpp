// Receiving the server-stored list, and mirroring it in the program's list.

#include "protos/tuk/account.h"

#include "protos/tuk/wire/fields.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tuk {
namespace {

// The account's items in the program's list that no entry has claimed yet.
class UnclaimedItems {
public:
    // A row with contact 0 stands for a group. Contacts are filed under their normalised name and
    // groups under the exact one, and a multimap keeps duplicates instead of dropping them.
    UnclaimedItems(Services::IContactListData& list, AccountId account)
    {
        CRyvArray<ContactListRow> rows;
        list.EnumerateAccountItems(account, rows);
        for (const auto& [group, contact] : rows) {
            const ContactId item = contact != 0 ? contact : group;
            const CRyvString name = list.GetItemString(item, item_keys::kAccountName).value_or(u"");
            if (contact != 0)
                contacts.emplace(NormalName(name), contact);
            else
                groups.emplace(name, group);
        }
    }

    // These give the first of that name, or 0.
    ContactId ClaimGroup(const CRyvString& name) { return Claim(groups, name); }
    ContactId ClaimContact(const CRyvString& screenName) { return Claim(contacts, NormalName(screenName)); }

    // What is left in these two maps after all claims is what ProcessRoster has to keep or delete.
    std::multimap<CRyvString, ContactId> groups;
    std::multimap<CRyvString, ContactId> contacts;

private:
    static ContactId Claim(std::multimap<CRyvString, ContactId>& items, const CRyvString& name)
    {
        // lower_bound gives the first of several equal keys, and extract takes it out so that no
        // item is claimed twice. With contacts 11 and 12 under one name, the claims give 11, then
        // 12, then 0.
        const auto found = items.lower_bound(name);
        return found != items.end() && found->first == name ? items.extract(found).mapped() : 0;
    }
};

} // namespace

void OscarAccount::RequestRoster()
{
    // Parts of an earlier answer that was never completed would otherwise be mixed into the new
    // list.
    m_arrivingItems.clear();
    WriteFrame(RosterRequest());
}

// A body that does not unpack is dropped without any effect. For an acknowledgement the request id
// comes from the header and the result from the body.
void OscarAccount::OnRosterSnac(const SnacHeader& header, ByteReader body)
{
    switch (header.id) {
    case SnacId::RosterList:
        if (auto part = RosterListPacket::Unpack(body))
            OnRosterPart(std::move(*part), !header.HasMore());
        break;
    case SnacId::RosterAck:
        if (const auto ack = RosterAckPacket::Unpack(body))
            OnRosterAck(header.requestId, ack->result);
        break;
    case SnacId::AuthRequestIn:
        if (const auto request = AuthRequestIn::Unpack(body))
            OnAuthRequest(*request);
        break;
    case SnacId::AuthReplyIn:
        if (const auto reply = AuthReplyIn::Unpack(body))
            OnAuthReply(*reply);
        break;
    default: break;
    }
}

// Parts are collected until one arrives without the flag for more; only then is the list
// processed, since a partial one would make contacts look deleted.
void OscarAccount::OnRosterPart(RosterListPacket part, bool last)
{
    std::ranges::move(part.items, std::back_inserter(m_arrivingItems));
    if (!last)
        return;

    ProcessRoster(std::exchange(m_arrivingItems, {}));
    if (m_stage == Stage::StartingUp)
        PostLoginSetup();
    else
        SettlePrivacyMode(true);
}

// Matches the new roster with the program's list by name: groups claim or create their list items,
// then contacts do, and at last whatever was not claimed is cleared up. The order matters, as each
// step relies on the claims made before it.
void OscarAccount::ProcessRoster(std::vector<RosterItem> items)
{
    // The former roster is kept only to see whether a contact's authorization mark has changed.
    const Roster former = std::exchange(m_roster, Roster(std::move(items)));
    // This snapshot must be taken before anything is created below, or new items would count as
    // unclaimed and be deleted at the end.
    UnclaimedItems unclaimed(m_contactList, GetAccountId());
    const Services::ContactListTransaction transaction(m_contactList);

    // Groups first: the server may list a contact ahead of its group.
    std::unordered_map<uint16_t, ContactId> hostGroups;
    for (RosterEntry& entry : m_roster) {
        if (!entry.item.IsUserGroup() || hostGroups.contains(entry.item.groupId))
            continue;
        const ContactId known = unclaimed.ClaimGroup(entry.item.name);
        m_roster.Bind(entry, known != 0 ? known : CreateListGroup(entry.item.name));
        hostGroups.emplace(entry.item.groupId, entry.HostItem());
    }

    for (RosterEntry& entry : m_roster) {
        const RosterItem& item = entry.item;
        const auto group = hostGroups.find(item.groupId);
        // The type is tested first, so the lookup by name finds at least this entry and is not
        // null. If it gives a bound entry, another item of that name is already shown, and the
        // name is not shown twice.
        if (item.type != ItemType::Contact || group == hostGroups.end() ||
            m_roster.FindContactByName(item.name)->HostItem() != 0)
            continue;
        ShowContact(entry, group->second, unclaimed.ClaimContact(item.name));
        const RosterEntry* before = former.FindContactByName(item.name);
        // StoreListMarks stands first because it also does the storing; after the || it could be
        // skipped.
        if (StoreListMarks(entry) || (before && before->item.AwaitsAuthorization() != item.AwaitsAuthorization()))
            PushContactStatus(entry);
    }

    // Of what the server does not have, only the contacts that the user keeps outside groups remain, each once.
    for (const auto& [name, contact] : unclaimed.contacts) {
        const RosterEntry* entry = m_roster.FindContactByName(name);
        // With two ungrouped contacts of one name, the first is bound to the name's entry. The
        // second then finds that entry bound and is deleted.
        if (m_contactList.GetContactGroup(contact) == 0 && (!entry || entry->HostItem() == 0))
            m_roster.Bind(FindOrAddContact(NameOf(contact)), contact);
        else
            m_contactList.DeleteContact(contact);
    }
    // The groups go last. By now their contacts have been moved to a claimed group or deleted.
    for (const auto& [name, group] : unclaimed.groups)
        m_contactList.DeleteGroup(group);
}

int OscarAccount::ContactAddedToNotInList(ContactId contact)
{
    if (!IsListed(contact) || m_roster.FindContact(contact))
        return 0;
    RosterEntry& entry = FindOrAddContact(NameOf(contact));
    // If the name's entry already has a listed contact, this one gets a local entry of its own
    // rather than taking that one's place. An entry without a listed contact is simply bound to
    // it.
    m_roster.Bind(IsListed(entry.HostItem()) ? m_roster.Add({.name = NameOf(contact)}) : entry, contact);
    return 0;
}

ContactId OscarAccount::CreateListGroup(const CRyvString& name)
{
    const ContactId group = m_contactList.AddGroup(GetAccountId());
    m_contactList.SetItemString(group, item_keys::kAccountName, name);
    m_contactList.SetItemString(group, item_keys::kAlias, name);
    m_contactList.NotifyGroupAdded(group);
    return group;
}

// The names are set before the notification, so whoever reacts to it can already read them.
// Without an alias the screen name is shown.
ContactId OscarAccount::CreateListContact(ContactId group, const CRyvString& screenName, const CRyvString& alias)
{
    const ContactId contact = m_contactList.AddContact(GetAccountId(), group);
    m_contactList.SetItemString(contact, item_keys::kAccountName, screenName);
    m_contactList.SetItemString(contact, item_keys::kAlias, alias.IsEmpty() ? screenName : alias);
    m_contactList.NotifyContactAdded(contact);
    return contact;
}

// Shows the entry in that group: by the contact that stood for the name so far, or by a new one if that was not listed.
void OscarAccount::ShowContact(RosterEntry& entry, ContactId group, ContactId former)
{
    const CRyvString alias = entry.item.GetAlias();
    if (!IsListed(former)) {
        // A former contact that is only temporary is replaced by a real one, not moved.
        m_contactList.DeleteTemporaryContact(former);
        m_roster.Bind(entry, CreateListContact(group, entry.item.name, alias));
        return;
    }

    // Binding comes before the move: FillContactStatusInfo counts a contact bound to a grouped
    // entry as being in a group, even while the list has not moved it yet.
    m_roster.Bind(entry, former);
    if (m_contactList.GetContactGroup(former) != group)
        m_contactList.MoveContact(former, group);
    // An item without an alias leaves the contact's present alias untouched.
    if (!alias.IsEmpty())
        SetAlias(former, alias);
}

RosterEntry& OscarAccount::FindOrAddContact(const CRyvString& screenName)
{
    RosterEntry* entry = m_roster.FindContactByName(screenName);
    return entry ? *entry : m_roster.Add({.name = screenName});
}

bool OscarAccount::IsListed(ContactId contact) const
{
    return m_contactList.GetItemAccount(contact) == GetAccountId() && !m_contactList.IsTemporaryContact(contact);
}

CRyvString OscarAccount::NameOf(ContactId item) const
{
    return m_contactList.GetItemString(item, item_keys::kAccountName).value_or(u"");
}

// Without a change there is neither a write nor a notification.
void OscarAccount::SetAlias(ContactId contact, const CRyvString& alias)
{
    if (m_contactList.GetItemString(contact, item_keys::kAlias).value_or(u"") == alias)
        return;
    m_contactList.SetItemString(contact, item_keys::kAlias, alias);
    m_contactList.NotifyContactChanged(contact);
}

} // namespace tuk
