/*
 * Keeps each contact in two trees at once, one by presence and one by account and group, so that a
 * change of mode needs no rebuilding. An Entry owns the contact's data and both items, which read
 * that data by reference. Changes to status or unread marks are written to the data first; then
 * both items are taken out and inserted again at their new places. Before an item is destroyed,
 * the selection must be led away from it, since it holds a plain pointer. Pending events are kept
 * apart from the entries and so outlast a contact's removal.
 */
#include "app/shell/contact_tree/contact_tree.h"

#include "platform/unicode.h"

namespace {

template <typename Map>
auto* FindIn(Map& map, uint32_t id)
{
    const auto found = map.find(id);
    return found == map.end() ? nullptr : &found->second;
}

void Detach(CCLItem& item)
{
    // A new contact's simple item has no parent yet when PlaceInSimpleTree detaches it.
    if (CCLItem* parent = item.GetParent())
        parent->RemoveChild(item);
}

bool LeadsWithActiveContact(const CCLItem& group)
{
    // Looking at the first child relies on Compare, which puts unread contacts in front and online
    // ones before offline ones.
    return group.CountChildren() > 0 && group.GetChildren().front()->IsActive();
}

// Where a contact belongs in the simple mode, status changes aside: those take strangers to Online and Offline too.
SpecialGroup HomeOf(const CLContact& contact)
{
    if (contact.group == 0)
        return SpecialGroup::NotInList;
    return contact.unread || contact.IsOnline() ? SpecialGroup::Online : SpecialGroup::Offline;
}

} // namespace

// The items bind to the member, not to the parameter, so contact must stay declared before them. A
// copied Entry would have items that refer to the old one's data; try_emplace builds it in place
// instead.
CContactTree::Entry::Entry(CLContact data, const CLMetrics& metrics)
    : contact(std::move(data)), simpleItem(contact, metrics), groupItem(contact, metrics)
{
}

CContactTree::CContactTree(const CLMetrics& metrics, CLMode mode, bool onlyOnline)
    : m_metrics(metrics), m_mode(mode), m_onlyOnline(onlyOnline)
{
    for (CCLItem& group : m_specialGroups)
        m_simpleRoot.InsertChildSorted(group);
    FindSpecialGroup(SpecialGroup::Offline).SetVisible(!onlyOnline);
    FindSpecialGroup(SpecialGroup::NotInList).SetVisible(false);
    SelectFirstItem();
}

CCLAccountItem* CContactTree::FindAccountItem(AccountId account)
{
    return FindIn(m_accounts, account);
}

CCLGroupItem* CContactTree::FindGroupItem(ContactId group, AccountId account)
{
    CCLAccountItem* accountItem = FindAccountItem(account);
    if (!accountItem)
        return nullptr;
    // A group other than 0 is found by its id alone; the account merely has to exist.
    return group == 0 ? &accountItem->GetNotInListGroup() : FindIn(m_groups, group);
}

const CLContact* CContactTree::FindContact(ContactId contact) const
{
    const Entry* entry = FindIn(m_contacts, contact);
    return entry ? &entry->contact : nullptr;
}

void CContactTree::SetMode(CLMode mode)
{
    m_mode = mode;
    // The old selection lies in the tree that is no longer shown.
    SelectFirstItem();
}

void CContactTree::SetOnlyOnline(bool onlyOnline)
{
    m_onlyOnline = onlyOnline;
    FindSpecialGroup(SpecialGroup::Offline).SetVisible(!onlyOnline);
    // "Not in list" groups are members of their accounts and not in m_groups, so this filter
    // leaves them alone.
    for (auto& [id, group] : m_groups) {
        for (CCLItem* contact : group.GetChildren())
            contact->SetVisible(!onlyOnline || contact->IsActive());
        group.SetVisible(!onlyOnline || LeadsWithActiveContact(group));
    }
    // Turning the filter on may have hidden the selected row; turning it off hides nothing.
    if (onlyOnline)
        SelectFirstItem();
}

void CContactTree::AddAccount(AccountId account, CRyvString name, int kindImage, bool expanded)
{
    const auto [added, isNew] = m_accounts.try_emplace(account, account, std::move(name), kindImage, m_metrics);
    if (!isNew)
        return;
    added->second.SetExpanded(expanded);
    m_groupRoot.InsertChildSorted(added->second);
    // In the groups mode nothing can be selected until the first account arrives.
    if (!m_selection.Get())
        SelectFirstItem();
}

void CContactTree::RenameAccount(AccountId account, CRyvString name)
{
    if (CCLAccountItem* item = FindAccountItem(account))
        item->SetName(std::move(name));
}

void CContactTree::RemoveAccount(AccountId account)
{
    CCLAccountItem* item = FindAccountItem(account);
    if (!item)
        return;
    RemoveContactsOf(item->GetNotInListGroup());
    // "Not in list" stays behind as the last child. It is not in m_groups, so RemoveGroup would
    // not remove it and a loop down to 0 would not end.
    while (item->CountChildren() > 1)
        RemoveGroup(item->GetChildren().front()->GetId());
    Detach(*item);
    m_accounts.erase(account);
    // The selection may still point to the account just erased. In the simple mode it lies in the
    // other tree.
    if (m_mode == CLMode::Groups)
        SelectFirstItem();
}

void CContactTree::AddGroup(AccountId account, ContactId group, CRyvString name, bool expanded)
{
    CCLAccountItem* accountItem = FindAccountItem(account);
    if (!accountItem)
        return;
    const auto [added, isNew] = m_groups.try_emplace(group, group, std::move(name), m_metrics);
    if (!isNew)
        return;
    // A new group is empty, so under the filter it stays hidden until a visible contact arrives.
    added->second.SetVisible(!m_onlyOnline);
    added->second.SetExpanded(expanded);
    accountItem->InsertChildSorted(added->second);
}

void CContactTree::RenameGroup(ContactId group, CRyvString name)
{
    if (CCLGroupItem* item = FindIn(m_groups, group))
        item->SetName(std::move(name));
}

void CContactTree::RemoveGroup(ContactId group)
{
    CCLGroupItem* item = FindIn(m_groups, group);
    if (!item)
        return;
    RemoveContactsOf(*item);
    // Has to come before Detach and erase: Leave needs the item's parent, and the selection must
    // not keep a pointer to a destroyed group.
    m_selection.Leave(*item);
    Detach(*item);
    m_groups.erase(group);
}

void CContactTree::AddContact(CLContact contact)
{
    // Copied now because contact is moved from below.
    const ContactId id = contact.id;
    CCLGroupItem* group = FindGroupItem(contact.group, contact.account);
    if (!group || m_contacts.contains(id))
        return;
    contact.sortKey = platform::ToLower(contact.name);
    // Picks up events that came before the contact did, or that outlasted its removal during a
    // move.
    contact.unread = m_pendingEvents.Has(id);
    Entry& entry = m_contacts.try_emplace(id, std::move(contact), m_metrics).first->second;

    // A new contact counts as offline until its first status report. A moved one gets no such report.
    const bool active = id == m_lastRemovedContact ? entry.groupItem.IsActive() : entry.contact.unread;
    const bool listed = entry.contact.group != 0;
    entry.groupItem.SetVisible(active || !listed || !m_onlyOnline);
    if (entry.groupItem.IsVisible())
        group->SetVisible(true);
    group->InsertChildSorted(entry.groupItem);
    // A new listed contact without events starts in Offline even if its data says online. Its
    // first online report then moves it to Online, and SetContactStatus returns SignedOn.
    PlaceInSimpleTree(entry, listed && !active ? SpecialGroup::Offline : HomeOf(entry.contact));
}

void CContactTree::RenameContact(ContactId contact, CRyvString name)
{
    Entry* entry = FindEntry(contact);
    if (!entry || entry->contact.name == name)
        return;
    // The key has to be made before the name is moved away.
    entry->contact.sortKey = platform::ToLower(name);
    entry->contact.name = std::move(name);
    // Neither item is moved; the parents merely stop trusting their order for a binary search.
    for (const CCLItem* item : {&entry->simpleItem, &entry->groupItem})
        static_cast<CCLGridItem*>(item->GetParent())->OnChildRenamed();
}

PresenceChange CContactTree::SetContactStatus(ContactId contact, ContactStatusInfo status)
{
    Entry* entry = FindEntry(contact);
    if (!entry)
        return PresenceChange::None;
    entry->contact.status = std::move(status);
    PlaceInGroupTree(*entry);

    const SpecialGroup place = entry->simpleItem.IsActive() ? SpecialGroup::Online : SpecialGroup::Offline;
    // Must be read before PlaceInSimpleTree changes the parent. An unread contact that goes
    // offline is still active and stays in Online, so the result is None; a stranger leaving "Not
    // in list" for Offline counts as SignedOff.
    const bool stays = entry->simpleItem.GetParent() == &FindSpecialGroup(place);
    PlaceInSimpleTree(*entry, place);
    if (stays)
        return PresenceChange::None;
    return place == SpecialGroup::Online ? PresenceChange::SignedOn : PresenceChange::SignedOff;
}

void CContactTree::RemoveContact(ContactId contact)
{
    Entry* entry = FindEntry(contact);
    if (!entry)
        return;
    // Both parents are noted first, as the items that know them are gone after the erase.
    CCLItem& group = *entry->groupItem.GetParent();
    CCLItem& specialGroup = *entry->simpleItem.GetParent();
    for (CCLItem* item : {&entry->simpleItem, &entry->groupItem}) {
        m_selection.Leave(*item);
        Detach(*item);
    }
    m_contacts.erase(contact);
    m_lastRemovedContact = contact;

    if (group.CountChildren() == 0 || (m_onlyOnline && group.GetId() != 0 && !LeadsWithActiveContact(group)))
        group.SetVisible(false);
    // Online stays visible even when it is empty.
    if (specialGroup.CountChildren() == 0 && &specialGroup != &FindSpecialGroup(SpecialGroup::Online))
        specialGroup.SetVisible(false);
}

void CContactTree::MarkContact(ContactId contact, PendingEvent event)
{
    // Stored even for an absent contact, so that AddContact finds it.
    m_pendingEvents.Add(contact, event);
    if (Entry* entry = FindEntry(contact))
        SetUnread(*entry, true);
}

std::optional<int> CContactTree::RemovePendingEvents(ContactId contact)
{
    const int count = m_pendingEvents.RemoveContact(contact);
    Entry* entry = FindEntry(contact);
    if (!entry)
        return std::nullopt;
    SetUnread(*entry, false);
    return count;
}

std::optional<ContactId> CContactTree::UnmarkEvent(uint32_t eventId)
{
    const auto contact = m_pendingEvents.RemoveEvent(eventId);
    // Of two events, removing the first leaves the contact unread; removing the second brings it
    // here to be marked read.
    if (contact && !m_pendingEvents.Has(*contact))
        RemovePendingEvents(*contact);
    return contact;
}

void CContactTree::DropMarksOfAbsent(const std::function<bool(ContactId contact)>& isGone)
{
    // isGone is asked only about contacts that are absent from the tree.
    m_pendingEvents.RemoveContacts([&](ContactId contact) { return !m_contacts.contains(contact) && isGone(contact); });
}

CContactTree::Entry* CContactTree::FindEntry(ContactId contact)
{
    return FindIn(m_contacts, contact);
}

void CContactTree::SelectFirstItem()
{
    const auto items = GetRoot().GetChildren();
    m_selection.Select(items.empty() ? nullptr : items.front());
}

void CContactTree::SetUnread(Entry& entry, bool unread)
{
    entry.contact.unread = unread;
    PlaceInGroupTree(entry);
    PlaceInSimpleTree(entry, HomeOf(entry.contact));
}

void CContactTree::PlaceInGroupTree(Entry& entry)
{
    CCLItem& item = entry.groupItem;
    CCLItem& group = *item.GetParent();
    // The contact's data has already changed while its item was in the group. Taking the item out
    // first leaves the others in order for FindPlace.
    group.RemoveChild(item);
    group.InsertChildSorted(item);
    if (m_onlyOnline && group.GetId() != 0) {
        item.SetVisible(item.IsActive());
        group.SetVisible(LeadsWithActiveContact(group));
    }
}

void CContactTree::PlaceInSimpleTree(Entry& entry, SpecialGroup place)
{
    CCLItem& group = FindSpecialGroup(place);
    Detach(entry.simpleItem);
    group.InsertChildSorted(entry.simpleItem);
    group.SetVisible(place != SpecialGroup::Offline || !m_onlyOnline);
}

void CContactTree::RemoveContactsOf(const CCLItem& group)
{
    // Fetches the children anew each time, since RemoveContact changes the list and destroys the
    // item.
    while (group.CountChildren() > 0)
        RemoveContact(group.GetChildren().back()->GetId());
}
