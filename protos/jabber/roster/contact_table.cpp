#include "protos/jabber/roster/contact_table.h"

#include "protos/jabber/address.h"

namespace jabber {

XmppResource* XmppContactItem::FindPresence(const CRyvString& fullAddress)
{
    const auto resourceName = ResourcePart(fullAddress);
    if (!resourceName)
        return &own;
    const auto found = std::ranges::find(resources, *resourceName, &XmppResource::name);
    return found == resources.end() ? nullptr : &*found;
}

void XmppContactItem::SetPresence(const CRyvString& fullAddress, Status status, CRyvString text, int8_t priority)
{
    XmppResource* presence = FindPresence(fullAddress);
    if (!presence) {
        const CRyvString resourceName = *ResourcePart(fullAddress);
        if (resourceName.IsEmpty())
            return;
        presence = &resources.emplace_back();
        presence->name = resourceName;
    }
    presence->status = status;
    presence->statusText = std::move(text);
    presence->priority = priority;
}

void XmppContactItem::RemoveResource(const CRyvString& fullAddress)
{
    const CRyvString resourceName = ResourcePart(fullAddress).value_or(CRyvString());
    const auto found = std::ranges::find_if(
        resources, [&](const XmppResource& resource) { return EqualIgnoringCase(resource.name, resourceName); });
    if (found == resources.end())
        return;
    if (selectedResource == found->name)
        selectedResource.reset();
    resources.erase(found);
}

void XmppContactItem::SelectResource(const CRyvString& fullAddress)
{
    if (const XmppResource* presence = FindPresence(fullAddress); presence && presence != &own)
        selectedResource = presence->name;
}

CRyvString XmppContactItem::FullAddress() const
{
    if (resources.empty() || ResourcePart(address))
        return address;
    const XmppResource& preferred = *std::ranges::max_element(resources, {}, &XmppResource::priority);
    return address + u'/' + selectedResource.value_or(preferred.name);
}

CRyvString XmppContactTable::KeyOf(const CRyvString& address)
{
    return BareAddress(address).Lowered();
}

XmppContactItem* XmppContactTable::Find(const CRyvString& address)
{
    const auto found = m_index.find(KeyOf(address));
    return found == m_index.end() ? nullptr : &*found->second;
}

XmppContactItem& XmppContactTable::FindOrAdd(const CRyvString& address)
{
    const auto [entry, added] = m_index.try_emplace(KeyOf(address));
    if (added) {
        entry->second = m_items.emplace(m_items.end());
        // Gateways put themselves into the roster with a resource.
        entry->second->address = HasUser(address) ? BareAddress(address) : address;
    }
    return *entry->second;
}

void XmppContactTable::Remove(const CRyvString& address)
{
    if (const auto entry = m_index.extract(KeyOf(address)))
        m_items.erase(entry.mapped());
}

void XmppContactTable::Clear()
{
    m_index.clear();
    m_items.clear();
}

} // namespace jabber
