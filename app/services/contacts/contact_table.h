#pragma once

#include "sdk/contact_list_data.h"
#include "sdk/named_field.h"

#include <map>
#include <set>
#include <unordered_map>

namespace Services {

struct ContactListItem {
    AccountId account = 0;
    // Of a contact; 0 when it is in no group.
    ContactId group = 0;
    CNamedFieldList properties;
};

// Who is in which account and group. It neither locks nor announces anything.
// Ids count up and contacts have the top bit, so a set of them is groups first, each kind in the order of creation.
class ContactTable {
public:
    using Ids = std::set<ContactId>;

    void AddAccount(AccountId account) { m_topLevels.try_emplace(account); }
    void RemoveAccount(AccountId account) { m_topLevels.erase(account); }
    std::vector<AccountId> Accounts() const;

    // An account's groups and its contacts in no group; null for an unknown account.
    const Ids* TopLevel(AccountId account) const;
    // Null unless that is a group.
    const Ids* Members(ContactId group) const;
    // Each group followed by its members, then the contacts in no group.
    void AppendRows(AccountId account, CRyvArray<ContactListRow>& rows) const;

    ContactListItem* FindListed(ContactId id);
    // Listed or temporary.
    ContactListItem* FindItem(ContactId id);
    // The last listed match, or else the last temporary one; 0 for none.
    ContactId FindContactByAccountName(AccountId account, const CRyvString& name) const;

    // These give 0 when there is no such account or group.
    ContactId AddGroup(AccountId account);
    ContactId AddContact(AccountId account, ContactId group);
    // Both must be listed.
    void Move(ContactId contact, ContactId group);
    // A group takes its members along.
    void Remove(ContactId id);

    ContactId AddTemporary(AccountId account, const CRyvString& name);
    bool IsTemporary(ContactId id) const { return m_temporary.contains(id); }
    void RemoveTemporary(ContactId id) { m_temporary.erase(id); }
    void RemoveTemporaries(AccountId account);

private:
    // The set that holds the item; null for a contact in no group whose account is unknown.
    Ids* PlaceOf(const ContactListItem& item);

    std::unordered_map<ContactId, ContactListItem> m_listed;
    std::map<ContactId, ContactListItem> m_temporary;
    std::map<AccountId, Ids> m_topLevels;
    std::unordered_map<ContactId, Ids> m_members;
    ContactId m_nextGroup = 1;
    ContactId m_nextContact = 0x80000001;
};

} // namespace Services
