#include "protos/tuk/roster/roster.h"

#include "protos/tuk/wire/fields.h"

#include <algorithm>
#include <bitset>

namespace tuk {

Roster::Roster(std::vector<RosterItem> items)
{
    for (RosterItem& item : items)
        Add(std::move(item));
}

RosterEntry& Roster::Add(RosterItem item)
{
    RosterEntry& entry = m_entries.emplace_back(std::move(item));
    if (entry.item.type != ItemType::Group)
        m_byName.emplace(NameKey(entry.item.type, NormalName(entry.item.name)), &entry);
    return entry;
}

void Roster::Remove(RosterEntry& entry)
{
    Bind(entry, 0);
    const auto [first, last] = m_byName.equal_range({entry.item.type, NormalName(entry.item.name)});
    const auto indexed = std::find_if(first, last, [&](const auto& named) { return named.second == &entry; });
    if (indexed != last)
        m_byName.erase(indexed);
    m_entries.remove_if([&](const RosterEntry& other) { return &other == &entry; });
}

void Roster::Bind(RosterEntry& entry, ContactId hostItem)
{
    m_byHostItem.erase(entry.m_hostItem);
    if (RosterEntry* former = FindContact(hostItem))
        former->m_hostItem = 0;
    entry.m_hostItem = hostItem;
    if (hostItem != 0)
        m_byHostItem[hostItem] = &entry;
}

RosterEntry* Roster::FindContact(ContactId hostItem) const
{
    const auto found = m_byHostItem.find(hostItem);
    return found == m_byHostItem.end() ? nullptr : found->second;
}

RosterEntry* Roster::FindContactByName(const CRyvString& screenName) const
{
    const auto entries = FindAll(ItemType::Contact, screenName);
    if (entries.empty())
        return nullptr;
    const auto shown = std::ranges::find_if(entries, &RosterEntry::HostItem);
    return shown == entries.end() ? entries.front() : *shown;
}

std::vector<RosterEntry*> Roster::FindAll(ItemType type, const CRyvString& screenName) const
{
    std::vector<RosterEntry*> entries;
    for (auto [named, last] = m_byName.equal_range({type, NormalName(screenName)}); named != last; ++named)
        entries.push_back(named->second);
    return entries;
}

template <class Predicate>
RosterEntry* Roster::FindIf(Predicate predicate)
{
    const auto found = std::ranges::find_if(m_entries, predicate, &RosterEntry::item);
    return found == m_entries.end() ? nullptr : &*found;
}

RosterEntry* Roster::FindGroup(uint16_t groupId)
{
    return FindIf([&](const RosterItem& item) { return item.IsUserGroup() && item.groupId == groupId; });
}

RosterEntry* Roster::FindItem(const RosterItem& item)
{
    return FindIf([&](const RosterItem& other) {
        return other.groupId == item.groupId && other.itemId == item.itemId && other.type == item.type;
    });
}

RosterEntry* Roster::FindPrivacySettingsItem()
{
    return FindIf([](const RosterItem& item) { return item.type == ItemType::PrivacySettings; });
}

std::vector<RosterEntry*> Roster::MembersOf(uint16_t groupId)
{
    std::vector<RosterEntry*> members;
    for (RosterEntry& entry : m_entries) {
        if (entry.item.type == ItemType::Contact && entry.item.groupId == groupId)
            members.push_back(&entry);
    }
    return members;
}

ListMembership Roster::GetListMembership(const CRyvString& screenName) const
{
    const CRyvString name = NormalName(screenName);
    const auto isOn = [&](ItemType list) { return m_byName.contains({list, name}); };
    return {isOn(ItemType::Visible), isOn(ItemType::Invisible), isOn(ItemType::Ignore)};
}

uint16_t Roster::FreeItemId(std::span<const RosterItem> pending) const
{
    constexpr uint16_t kFirstId = 1024;

    std::bitset<UINT16_MAX + 1> used;
    const auto mark = [&](const RosterItem& item) {
        used.set(item.itemId);
        if (item.type == ItemType::Group)
            used.set(item.groupId);
    };
    std::ranges::for_each(m_entries, mark, &RosterEntry::item);
    std::ranges::for_each(pending, mark);
    used.set(0);

    // When every id is taken, this comes round to the first, which the server refuses.
    uint16_t id = kFirstId;
    while (used[id] && ++id != kFirstId) {
    }
    return id;
}

Bytes Roster::PackCache() const
{
    RosterListPacket cache;
    for (const RosterEntry& entry : m_entries)
        cache.items.push_back(entry.item);
    return cache.Pack();
}

} // namespace tuk
