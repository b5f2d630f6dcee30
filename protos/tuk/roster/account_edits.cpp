// Asking the server to change the list. Nothing changes here until it has answered: see account_edit_results.cpp.

#include "protos/tuk/account.h"

#include "common/rand.h"
#include "protos/tuk/wire/fields.h"

#include <algorithm>

namespace tuk {

// The items of edits still waiting for an answer are passed along, because the roster takes in a
// new item only when its acknowledgement arrives. Without them, two adds sent in a row could be
// given the same id.
uint16_t OscarAccount::FreeItemId() const
{
    std::vector<RosterItem> pending;
    for (const auto& [requestId, edit] : m_pendingEdits)
        pending.push_back(edit.item);
    return m_roster.FreeItemId(pending);
}

// Every edit in this file goes out through here. It is stored under its request id, and
// OnRosterAck takes it out again by that id to apply or refuse it. If SendPacket reports failure
// nothing is stored, so the roster stays as it was.
void OscarAccount::SendEdit(EditKind kind, RosterItem item, bool unasked)
{
    // The two halves of a move travel as an ordinary add and delete. The kind kept in the pending
    // edit is what tells them apart once the answer is there.
    const SnacId snac = kind == EditKind::Add || kind == EditKind::MoveIn ? SnacId::RosterAdd
                        : kind == EditKind::Update                        ? SnacId::RosterUpdate
                                                                          : SnacId::RosterDelete;
    uint32_t requestId = CRyvRand::Rand();
    // The id must be new among the waiting edits: emplace leaves an existing key alone, so a
    // repeated id would lose the new edit.
    while (m_pendingEdits.contains(requestId))
        requestId = CRyvRand::Rand();
    // The packet is built from the item before the item is moved into the pending edit, so this
    // order must stay.
    if (SendPacket(RosterEditPacket(snac, requestId, item)))
        m_pendingEdits.emplace(requestId, PendingRosterEdit{kind, std::move(item), unasked});
}

// The name must already be in the form that NormalName gives, as only the item's side is
// normalised here. A MoveIn does not count: the contact's entry survives the first half of a move
// and can still be found by name.
bool OscarAccount::IsBeingAdded(const CRyvString& normalName) const
{
    return std::ranges::any_of(m_pendingEdits, [&](const auto& pending) {
        const auto& [kind, item, unasked] = pending.second;
        return kind == EditKind::Add && item.type == ItemType::Contact && NormalName(item.name) == normalName;
    });
}

// For a group the free id goes into groupId. The group appears in the program's list only when
// ApplyGroupEdit handles the positive answer.
int OscarAccount::CreateGroup(const CRyvString& name)
{
    SendEdit(EditKind::Add, {.name = name, .groupId = FreeItemId(), .type = ItemType::Group});
    return 0;
}

int OscarAccount::RenameGroup(ContactId group, const CRyvString& name)
{
    if (const RosterEntry* entry = m_roster.FindContact(group)) {
        RosterItem item = entry->item;
        item.name = name;
        SendEdit(EditKind::Update, std::move(item));
    }
    return 0;
}

int OscarAccount::DeleteGroup(ContactId group)
{
    // "Not in list" is no group of the server's.
    if (group == 0) {
        // The rows are gathered first, so deleting contacts in the loop does not disturb the
        // enumeration. These contacts go at once, without waiting for an answer.
        CRyvArray<ContactListRow> rows;
        m_contactList.EnumerateAccountItems(GetAccountId(), rows);
        for (const ContactListRow& row : rows) {
            if (row.group == 0)
                DeleteUngroupedContact(row.contact);
        }
        return 0;
    }

    const RosterEntry* entry = m_roster.FindContact(group);
    if (!entry)
        return 0;
    const auto members = m_roster.MembersOf(entry->item.groupId);
    // Only a group with members needs the start and end packets around its edits; an empty one is
    // a single delete.
    if (!members.empty())
        SendPacket(Snac(SnacId::RosterEditStart));
    // The members are deleted ahead of their group, so no item is left pointing to a group that is
    // gone.
    for (const RosterEntry* member : members)
        SendEdit(EditKind::Delete, member->item);
    SendEdit(EditKind::Delete, entry->item);
    if (!members.empty())
        SendPacket(Snac(SnacId::RosterEditEnd));
    return 0;
}

void OscarAccount::AddContactToGroup(ContactId group, const CRyvString& screenName, const CRyvString& alias)
{
    const RosterEntry* groupEntry = m_roster.FindContact(group);
    if (!groupEntry)
        return;
    RosterItem item{.name = screenName, .groupId = groupEntry->item.groupId, .itemId = FreeItemId()};
    if (!alias.IsEmpty())
        item.tlvs.Add(CTlv(item_tlv::kAlias, alias.ToUtf8()));
    SendEdit(EditKind::Add, std::move(item));
}

int OscarAccount::RenameContact(ContactId contact, const CRyvString& name)
{
    if (const RosterEntry* entry = m_roster.FindContact(contact))
        SendRename(*entry, name, false);
    return 0;
}

// The whole item is sent with only its alias replaced, since ApplyContactEdit takes over the
// item's tlvs as a whole. With unasked set, a refusal gives no warning and is noted in
// m_refusedNicks instead.
void OscarAccount::SendRename(const RosterEntry& entry, const CRyvString& name, bool unasked)
{
    // On the server, a local entry's ids are those of the master group.
    if (entry.IsLocal()) {
        SetAlias(entry.HostItem(), name);
        return;
    }
    RosterItem item = entry.item;
    item.tlvs.Set(CTlv(item_tlv::kAlias, name.ToUtf8()));
    SendEdit(EditKind::Update, std::move(item), unasked);
}

// The server knows no move: the item is deleted, and added again under new ids.
int OscarAccount::MoveContact(ContactId contact, ContactId group)
{
    const RosterEntry* entry = m_roster.FindContact(contact);
    const RosterEntry* groupEntry = m_roster.FindContact(group);
    // An entry with group id 0 has nothing on the server to move. This also holds back a second
    // move while the first is half answered.
    if (!entry || entry->item.groupId == 0 || !groupEntry)
        return 0;

    RosterItem moved = entry->item;
    moved.groupId = groupEntry->item.groupId;
    moved.itemId = FreeItemId();
    SendPacket(Snac(SnacId::RosterEditStart, CRyvRand::Rand()));
    // MoveOut has to go first. Say item 12 of group 5 moves to group 7 as item 40: the first
    // answer turns the entry into 0/0, the second makes PlaceContact fill that same entry with
    // 7/40, so the contact in the list is kept. If the second is refused, OnMoveFailed deals with
    // the entry left at 0/0.
    SendEdit(EditKind::MoveOut, entry->item);
    SendEdit(EditKind::MoveIn, std::move(moved));
    SendPacket(Snac(SnacId::RosterEditEnd, CRyvRand::Rand()));
    return 0;
}

int OscarAccount::DeleteContact(ContactId contact)
{
    const RosterEntry* entry = m_roster.FindContact(contact);
    if (!entry || entry->item.groupId == 0) {
        // A contact between the halves of a move has group id 0 too but still sits in a group of
        // the list, so it is left alone here.
        if (m_contactList.GetContactGroup(contact) == 0)
            DeleteUngroupedContact(contact);
        return 0;
    }

    // Every item of that name goes, or the next would take its place.
    SendPacket(Snac(SnacId::RosterEditStart));
    for (const RosterEntry* named : m_roster.FindAll(ItemType::Contact, entry->item.name)) {
        if (!named->IsLocal())
            SendEdit(EditKind::Delete, named->item);
    }
    SendPacket(Snac(SnacId::RosterEditEnd));
    return 0;
}

// A local entry disappears together with its contact. An entry that the server also has stays in
// the roster, bound to 0, because the server's item still exists. Either way the entry lets go of
// the contact before the contact is deleted.
void OscarAccount::DeleteUngroupedContact(ContactId contact)
{
    if (RosterEntry* entry = m_roster.FindContact(contact)) {
        if (entry->IsLocal())
            m_roster.Remove(*entry);
        else
            m_roster.Bind(*entry, 0);
    }
    m_contactList.DeleteContact(contact);
}

// The item carries just the name and the list's type. The marks on the contact change when
// ApplyPrivacyListEdit handles the answer.
void OscarAccount::AddToPrivacyList(ContactId contact, ItemType list)
{
    if (const RosterEntry* entry = m_roster.FindContact(contact))
        SendEdit(EditKind::Add, {.name = entry->item.name, .itemId = FreeItemId(), .type = list});
}

void OscarAccount::RemoveFromPrivacyList(ContactId contact, ItemType list)
{
    const RosterEntry* entry = m_roster.FindContact(contact);
    if (!entry)
        return;
    if (const auto listed = m_roster.FindAll(list, entry->item.name); !listed.empty())
        SendEdit(EditKind::Delete, listed.front()->item);
}

} // namespace tuk
