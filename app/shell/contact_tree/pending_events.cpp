/*
 * Keeps events per contact in order of arrival, and drops a contact's entry along with its last
 * event. Has and GetOldestIcon rely on this: an entry means at least one event.
 */
#include "app/shell/contact_tree/pending_events.h"

#include <algorithm>

std::optional<int> CPendingEventsMap::GetOldestIcon(ContactId contact) const
{
    const auto entry = m_events.find(contact);
    if (entry == m_events.end())
        return std::nullopt;
    return entry->second.front().icon;
}

int CPendingEventsMap::RemoveContact(ContactId contact)
{
    const auto entry = m_events.extract(contact);
    // An unknown contact gives an empty node, hence 0.
    return entry ? static_cast<int>(entry.mapped().size()) : 0;
}

void CPendingEventsMap::RemoveContacts(const std::function<bool(ContactId contact)>& which)
{
    std::erase_if(m_events, [&which](const auto& entry) { return which(entry.first); });
}

std::optional<ContactId> CPendingEventsMap::RemoveEvent(uint32_t eventId)
{
    for (auto entry = m_events.begin(); entry != m_events.end(); ++entry) {
        auto& events = entry->second;
        const auto event = std::ranges::find(events, eventId, &PendingEvent::id);
        if (event == events.end())
            continue;
        // Copied because erasing the entry would destroy the key.
        const ContactId contact = entry->first;
        events.erase(event);
        if (events.empty())
            m_events.erase(entry);
        return contact;
    }
    return std::nullopt;
}
