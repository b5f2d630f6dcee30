// Following the server's answers to our edits, so that the list stays equal to its own.

#include "protos/tuk/account.h"

#include "protos/tuk/wire/fields.h"

#include <algorithm>

namespace tuk {
namespace {

constexpr struct {
    RosterResult result;
    TextId warning;
} kRefusals[] = {
    {RosterResult::NotFound, TextId::ItemNotFound},
    {RosterResult::AlreadyExists, TextId::ItemExists},
    {RosterResult::Failed, TextId::ErrorAddingItem},
    {RosterResult::LimitExceeded, TextId::ItemLimitExceeded},
    {RosterResult::WrongNetwork, TextId::TukContactInAimList},
    {RosterResult::AuthorizationRequired, TextId::AuthorizationRequired},
};

} // namespace

void OscarAccount::OnRosterAck(uint32_t requestId, RosterResult result)
{
    auto pending = m_pendingEdits.extract(requestId);
    if (!pending)
        return;

    PendingRosterEdit& edit = pending.mapped();
    if (result != RosterResult::Done)
        OnEditRefused(std::move(edit), result);
    else if (edit.item.type == ItemType::Group)
        ApplyGroupEdit(edit);
    else if (edit.item.type == ItemType::Contact)
        ApplyContactEdit(edit);
    else
        ApplyPrivacyListEdit(edit);
}

void OscarAccount::OnEditRefused(PendingRosterEdit edit, RosterResult result)
{
    // A nick given as a name: the user asked for none of it.
    if (edit.unasked) {
        m_refusedNicks.insert(NormalName(edit.item.name));
        return;
    }
    for (const auto& refusal : kRefusals) {
        if (refusal.result == result)
            PostWarning(Text(refusal.warning));
    }

    // The server takes such a contact when it is marked as waiting; the mark also tells that we have tried that.
    const bool addsContact =
        edit.item.type == ItemType::Contact && (edit.kind == EditKind::Add || edit.kind == EditKind::MoveIn);
    if (result == RosterResult::AuthorizationRequired && addsContact && !edit.item.AwaitsAuthorization()) {
        edit.item.tlvs.Add(CTlv(item_tlv::kAwaitingAuthorization));
        // Of such a contact the server tells nothing, not even that he has left; only what comes after is his.
        m_presence.erase(NormalName(edit.item.name));
        SendEdit(edit.kind, std::move(edit.item));
    } else if (edit.kind == EditKind::MoveIn) {
        RosterEntry* entry = m_roster.FindContactByName(edit.item.name);
        if (entry && entry->IsLocal())
            OnMoveFailed(*entry);
    }
}

void OscarAccount::ApplyGroupEdit(const PendingRosterEdit& edit)
{
    if (edit.kind == EditKind::Add) {
        m_roster.Bind(m_roster.Add(edit.item), CreateListGroup(edit.item.name));
        return;
    }
    RosterEntry* entry = m_roster.FindItem(edit.item);
    if (!entry)
        return;

    const ContactId group = entry->HostItem();
    if (edit.kind == EditKind::Update) {
        entry->item = edit.item;
        m_contactList.SetItemString(group, item_keys::kAccountName, edit.item.name);
        m_contactList.SetItemString(group, item_keys::kAlias, edit.item.name);
        m_contactList.NotifyGroupChanged(group);
    } else {
        m_roster.Remove(*entry);
        for (RosterEntry* member : m_roster.MembersOf(edit.item.groupId))
            RemoveContact(*member);
        m_contactList.DeleteGroup(group);
    }
}

void OscarAccount::ApplyContactEdit(const PendingRosterEdit& edit)
{
    if (edit.kind == EditKind::Add || edit.kind == EditKind::MoveIn) {
        PlaceContact(edit.item);
        return;
    }
    RosterEntry* entry = m_roster.FindItem(edit.item);
    if (!entry)
        return;

    if (edit.kind == EditKind::Update) {
        entry->item.tlvs = edit.item.tlvs;
        const CRyvString alias = edit.item.GetAlias();
        SetAlias(entry->HostItem(), alias.IsEmpty() ? edit.item.name : alias);
    } else if (edit.kind == EditKind::MoveOut) {
        // It is ours alone until the second half of the move is answered.
        entry->item.groupId = 0;
        entry->item.itemId = 0;
    } else {
        RemoveContact(*entry);
    }
}

void OscarAccount::ApplyPrivacyListEdit(const PendingRosterEdit& edit)
{
    if (edit.kind == EditKind::Add)
        m_roster.Add(edit.item);
    else if (RosterEntry* entry = m_roster.FindItem(edit.item))
        m_roster.Remove(*entry);

    if (const RosterEntry* contact = m_roster.FindContactByName(edit.item.name); contact && StoreListMarks(*contact))
        PushContactStatus(*contact);
}

// The server has a new contact item. Whatever showed that name so far now shows the item.
void OscarAccount::PlaceContact(const RosterItem& item)
{
    const RosterEntry* group = m_roster.FindGroup(item.groupId);
    if (!group)
        return;

    RosterEntry* former = m_roster.FindContactByName(item.name);
    const ContactId shown = former ? former->HostItem() : 0;
    if (former && former->IsLocal())
        former->item = item;
    RosterEntry& entry = former && former->item == item ? *former : m_roster.Add(item);
    ShowContact(entry, group->HostItem(), shown);
    StoreListMarks(entry);
    PushContactStatus(entry);
}

// Hands the entry's contact to another item of the same name, if a group holds one.
bool OscarAccount::HandOver(const RosterEntry& entry)
{
    for (RosterEntry* other : m_roster.FindAll(ItemType::Contact, entry.item.name)) {
        const RosterEntry* group = m_roster.FindGroup(other->item.groupId);
        if (other != &entry && group) {
            ShowContact(*other, group->HostItem(), entry.HostItem());
            return true;
        }
    }
    return false;
}

void OscarAccount::RemoveContact(RosterEntry& entry)
{
    if (entry.HostItem() != 0 && !HandOver(entry)) {
        m_contactList.DeleteContact(entry.HostItem());
        m_presence.erase(NormalName(entry.item.name));
    }
    m_roster.Remove(entry);
}

// The server has let go of the contact and will not take it back. The user keeps it, outside the groups.
void OscarAccount::OnMoveFailed(RosterEntry& entry)
{
    const ContactId contact = entry.HostItem();
    if (HandOver(entry)) {
        m_roster.Remove(entry);
        return;
    }
    entry.item.tlvs = {};
    m_presence.erase(NormalName(entry.item.name));
    const CRyvString alias = m_contactList.GetItemString(contact, item_keys::kAlias).value_or(u"");
    m_contactList.DeleteContact(contact);
    m_roster.Bind(entry, CreateListContact(0, entry.item.name, alias));
}

} // namespace tuk
