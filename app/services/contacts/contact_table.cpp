/*
 * Keeps the contact list in memory as items plus sets of ids. m_listed owns the items, while
 * m_topLevels and m_members record where each one sits, so adding, moving and removing must change
 * both sides together. PlaceOf ties them: it derives the set from the item's own group and
 * account. Temporary contacts live apart and appear in no set.
 */
#include "app/services/contacts/contact_table.h"

namespace Services {
namespace {

// Unlike operator[], this never inserts. The pointer leads into the map and stays valid until that
// entry is erased, even when others are added.
auto* Lookup(auto& map, uint32_t key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

} // namespace

std::vector<AccountId> ContactTable::Accounts() const
{
    std::vector<AccountId> accounts;
    for (const auto& [account, topLevel] : m_topLevels)
        accounts.push_back(account);
    return accounts;
}

const ContactTable::Ids* ContactTable::TopLevel(AccountId account) const
{
    return Lookup(m_topLevels, account);
}

const ContactTable::Ids* ContactTable::Members(ContactId group) const
{
    return Lookup(m_members, group);
}

void ContactTable::AppendRows(AccountId account, CRyvArray<ContactListRow>& rows) const
{
    const Ids* topLevel = TopLevel(account);
    if (!topLevel)
        return;
    // Group 1 with member 0x80000001, beside ungrouped 0x80000002, gives {1, 0}, {1, 0x80000001},
    // {0, 0x80000002}. Rows already in the array stay.
    for (const ContactId id : *topLevel) {
        if (IsContactId(id)) {
            rows.Add({0, id});
            continue;
        }
        rows.Add({id, 0});
        for (const ContactId member : m_members.at(id))
            rows.Add({id, member});
    }
}

ContactListItem* ContactTable::FindListed(ContactId id)
{
    return Lookup(m_listed, id);
}

ContactListItem* ContactTable::FindItem(ContactId id)
{
    ContactListItem* listed = FindListed(id);
    return listed ? listed : Lookup(m_temporary, id);
}

ContactId ContactTable::FindContactByAccountName(AccountId account, const CRyvString& name) const
{
    if (!TopLevel(account))
        return 0;
    // An item without the name field counts as having an empty name.
    const auto isNamed = [wanted = name.ToUtf8()](const ContactListItem& item) {
        const CNamedField* field = item.properties.Find(item_keys::kAccountName);
        return field ? AsChars(field->GetData()) == wanted : wanted.empty();
    };

    CRyvArray<ContactListRow> rows;
    AppendRows(account, rows);
    ContactId match = 0;
    for (const ContactListRow& row : rows) {
        // Later rows overwrite earlier ones, so an ungrouped contact wins over a grouped one of
        // the same name, even if it is older.
        if (row.contact != 0 && isNamed(m_listed.at(row.contact)))
            match = row.contact;
    }
    if (match != 0)
        return match;
    for (const auto& [id, item] : m_temporary) {
        if (item.account == account && isNamed(item))
            match = id;
    }
    return match;
}

ContactId ContactTable::AddGroup(AccountId account)
{
    Ids* topLevel = Lookup(m_topLevels, account);
    if (!topLevel)
        return 0;
    const ContactId id = m_nextGroup++;
    m_listed[id] = {account};
    // The empty set is what marks the id as a group: Members and AppendRows rely on it even when
    // nobody is in the group.
    m_members.try_emplace(id);
    topLevel->insert(id);
    return id;
}

ContactId ContactTable::AddContact(AccountId account, ContactId group)
{
    if (group != 0 && !Members(group))
        return 0;
    const ContactId id = m_nextContact++;
    // PlaceOf reads the group and account just stored. The new id is the highest so far, so the
    // end is the right hint.
    if (Ids* place = PlaceOf(m_listed[id] = {account, group}))
        place->insert(place->end(), id);
    return id;
}

void ContactTable::Move(ContactId contact, ContactId group)
{
    ContactListItem& item = m_listed.at(contact);
    // The old place has to be found before item.group changes, or the id would stay behind in the
    // old set.
    if (Ids* place = PlaceOf(item))
        place->erase(contact);
    item.group = group;
    m_members.at(group).insert(contact);
}

void ContactTable::Remove(ContactId id)
{
    const ContactListItem* item = FindListed(id);
    if (!item)
        return;
    // This needs the item, so it comes before the erasing below.
    if (Ids* place = PlaceOf(*item))
        place->erase(id);
    // The extracted node is empty for a contact. For a group it keeps the member ids alive while
    // their items are erased.
    if (const auto members = m_members.extract(id)) {
        for (const ContactId member : members.mapped())
            m_listed.erase(member);
    }
    m_listed.erase(id);
}

ContactId ContactTable::AddTemporary(AccountId account, const CRyvString& name)
{
    // Sharing the counter with listed contacts keeps the two kinds of id distinct, so FindItem
    // cannot confuse them.
    const ContactId id = m_nextContact++;
    m_temporary[id] = {account, 0, {CNamedField::String(item_keys::kAccountName, name)}};
    return id;
}

void ContactTable::RemoveTemporaries(AccountId account)
{
    std::erase_if(m_temporary, [account](const auto& entry) { return entry.second.account == account; });
}

ContactTable::Ids* ContactTable::PlaceOf(const ContactListItem& item)
{
    return item.group != 0 ? Lookup(m_members, item.group) : Lookup(m_topLevels, item.account);
}

} // namespace Services
