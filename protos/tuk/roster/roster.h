#pragma once

#include "protos/tuk/wire/roster_packets.h"
#include "protos/tuk/wire/status.h"
#include "sdk/records.h"

#include <list>
#include <map>
#include <unordered_map>

namespace tuk {

class RosterEntry {
public:
    explicit RosterEntry(RosterItem initial) : item(std::move(initial)) {}

    // Its type is fixed, and so is its name in normal form unless it is a group.
    RosterItem item;
    // The contact has asked for our authorization and has had no answer yet.
    bool authorizationAsked = false;

    // The contact or group of the program's list that shows it; 0 for none.
    ContactId HostItem() const { return m_hostItem; }
    // A contact that only we know of, such as an accepted stranger.
    bool IsLocal() const { return item.type == ItemType::Contact && item.groupId == 0 && item.itemId == 0; }

private:
    friend class Roster;

    ContactId m_hostItem = 0;
};

// What the server last told of a user.
struct Presence {
    Status status = Status::Offline;
    CTlvChain userInfo;
};

struct ListMembership {
    bool visible = false;
    bool invisible = false;
    bool ignored = false;

    bool operator==(const ListMembership&) const = default;
};

// The account's copy of its server-stored list, in the order of arrival. An entry keeps its address until it is
// removed. Screen names are compared in normal form; a name that stands twice is shown by one of its entries.
class Roster {
public:
    Roster() = default;
    explicit Roster(std::vector<RosterItem> items);
    Roster(Roster&&) = default;
    Roster& operator=(Roster&&) = default;

    RosterEntry& Add(RosterItem item);
    void Remove(RosterEntry& entry);
    // With 0, the entry is no longer shown. An entry that had this host item loses it.
    void Bind(RosterEntry& entry, ContactId hostItem);

    // A contact or a group. Nothing is found for 0.
    RosterEntry* FindContact(ContactId hostItem) const;
    // The entry that is shown, else the first.
    RosterEntry* FindContactByName(const CRyvString& screenName) const;
    std::vector<RosterEntry*> FindAll(ItemType type, const CRyvString& screenName) const;
    // Never the master group.
    RosterEntry* FindGroup(uint16_t groupId);
    // The entry with the same ids and type.
    RosterEntry* FindItem(const RosterItem& item);
    RosterEntry* FindPrivacySettingsItem();
    std::vector<RosterEntry*> MembersOf(uint16_t groupId);

    ListMembership GetListMembership(const CRyvString& screenName) const;
    // The first id from 1024 up that is neither a group's nor an item's, here or among `pending`.
    uint16_t FreeItemId(std::span<const RosterItem> pending = {}) const;

    Bytes PackCache() const;

    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    using NameKey = std::pair<ItemType, CRyvString>;

    template <class Predicate>
    RosterEntry* FindIf(Predicate predicate);

    std::list<RosterEntry> m_entries;
    // Groups are left out: their names change.
    std::multimap<NameKey, RosterEntry*> m_byName;
    std::unordered_map<ContactId, RosterEntry*> m_byHostItem;
};

} // namespace tuk
