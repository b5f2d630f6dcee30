#pragma once

#include "sdk/records.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// Something that happened to a contact and that the user has not seen yet. The id also names its notification.
struct PendingEvent {
    uint32_t id = 0;
    int icon = -1;
};

// The pending events of each contact, oldest first.
class CPendingEventsMap {
public:
    bool IsEmpty() const { return m_events.empty(); }
    bool Has(ContactId contact) const { return m_events.contains(contact); }
    std::optional<int> GetOldestIcon(ContactId contact) const;

    void Add(ContactId contact, PendingEvent event) { m_events[contact].push_back(event); }
    // Returns how many events the contact had.
    int RemoveContact(ContactId contact);
    void RemoveContacts(const std::function<bool(ContactId contact)>& which);
    // Returns the contact that the event belonged to.
    std::optional<ContactId> RemoveEvent(uint32_t eventId);

private:
    std::map<ContactId, std::vector<PendingEvent>> m_events; // no list is empty
};
