// What the contact-list data does on its own thread.

#include "app/services/contacts/contact_list_data.h"

#include "sdk/protocols_manager.h"

namespace Services {

using Protocols::IProtocolsManager;

// Turns incoming events into changes of the contact table. OnEvent sorts them by source: the
// list's own commands, the protocols manager's account events, and the bus's loaded event, which
// triggers the subscription to those account events. Deletions and moves follow one pattern: check
// the ids under m_lock, release it, announce the deletion while the item is still in its old
// place, then lock again and change the table.
int CContactListData::OnEvent(const RYV_GUID& source, const CRyvString& name, CSharedData* d1, CSharedData* d2)
{
    if (source == kGuid) {
        OnOwnCommand(name, d1, d2);
    } else if (source == IProtocolsManager::kGuid) {
        OnAccountEvent(name, IntOf(d1));
    } else if (source == kBusGuid && name == events::kLoaded) {
        for (const auto event : {events::kAdded, events::kDeleted, events::kAccountChanged})
            m_endpoint.Subscribe(IProtocolsManager::kGuid, event);
    }
    return 0;
}

void CContactListData::OnAccountEvent(const CRyvString& name, AccountId account)
{
    if (name == events::kAdded) {
        {
            // The account has to be in the table before loading, as AddGroup gives 0 for an
            // unknown one. The lock ends with this block because loading takes it again.
            const std::scoped_lock lock(m_lock);
            m_table.AddAccount(account);
        }
        m_needsSaving = true;
        LoadContactList(account);
    } else if (name == events::kDeleted || name == events::kAccountChanged) {
        DeleteAccountItems(account, name == events::kDeleted);
    }
}

void CContactListData::OnOwnCommand(const CRyvString& name, CSharedData* d1, CSharedData* d2)
{
    if (name == events::kMessageReceived || name == events::kMessageAckReceived || name == events::kMessageNotDelivered)
        PostIfListed(name, IntOf(d1), d2);
    else if (name == events::kGroupDelete)
        DoDeleteGroup(IntOf(d1));
    else if (name == events::kContactDelete)
        DoDeleteContact(IntOf(d1));
    else if (name == kContactMove)
        DoMoveContact(IntOf(d1), IntOf(d2));
}

void CContactListData::DeleteAccountItems(AccountId account, bool forgetAccount)
{
    std::unique_lock lock(m_lock);
    // The pointer outlasts the unlocking below: std::map does not move its entries, so it holds
    // until RemoveAccount.
    const ContactTable::Ids* topLevel = m_table.TopLevel(account);
    if (!topLevel)
        return;
    lock.unlock();

    BeginTransaction();
    // The highest id goes first: with groups 1 and 2 and ungrouped contact 0x80000003 the order is
    // 0x80000003, 2, 1. Each pass has to remove its item, or the loop would not end. It is left
    // with the lock held, which RemoveAccount needs.
    for (lock.lock(); !topLevel->empty(); lock.lock()) {
        const ContactId newest = *topLevel->rbegin();
        lock.unlock();
        if (IsContactId(newest))
            DoDeleteContact(newest);
        else
            DoDeleteGroup(newest);
    }
    if (forgetAccount)
        m_table.RemoveAccount(account);
    lock.unlock();
    EndTransaction();
}

void CContactListData::DoDeleteGroup(ContactId group)
{
    std::unique_lock lock(m_lock);
    const ContactTable::Ids* members = m_table.Members(group);
    if (!members)
        return;
    const auto announceAndRemove = [&](std::u16string_view event, ContactId item) {
        lock.unlock();
        m_endpoint.FireToEach(event, MakeInt(item));
        lock.lock();
        m_table.Remove(item);
    };
    while (!members->empty())
        announceAndRemove(events::kContactDelete, *members->begin());
    // The group goes last, since removing it destroys the set that members points to.
    announceAndRemove(events::kGroupDelete, group);
}

void CContactListData::DoDeleteContact(ContactId contact)
{
    std::unique_lock lock(m_lock);
    const ContactListItem* item = m_table.FindListed(contact);
    if (!item || !IsContactId(contact))
        return;
    // Copied while the lock is held; item is not used after that.
    const ContactId group = item->group;
    lock.unlock();

    m_endpoint.FireToEach(events::kContactDelete, MakeInt(contact), MakeInt(group));
    lock.lock();
    m_table.Remove(contact);
}

void CContactListData::DoMoveContact(ContactId contact, ContactId group)
{
    std::unique_lock lock(m_lock);
    const ContactListItem* item = m_table.FindListed(contact);
    // Members is null for 0 and for a contact's id, so only a real group passes, and the lookup of
    // its account then finds an entry.
    if (!item || !IsContactId(contact) || !m_table.Members(group) ||
        m_table.FindListed(group)->account != item->account)
        return;
    const ContactId oldGroup = item->group;
    lock.unlock();

    m_endpoint.FireToEach(events::kContactDelete, MakeInt(contact), oldGroup != 0 ? MakeInt(oldGroup) : nullptr);
    lock.lock();
    m_table.Move(contact, group);
    m_endpoint.Post(events::kContactAdded, MakeInt(contact), MakeInt(group));
}

} // namespace Services
