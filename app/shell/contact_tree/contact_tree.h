#pragma once

#include "app/shell/contact_tree/cl_items.h"
#include "app/shell/contact_tree/cl_selection.h"
#include "app/shell/contact_tree/pending_events.h"

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>

enum class CLMode { Simple, Groups };

// What a new status did to a contact's place in the simple mode.
enum class PresenceChange { None, SignedOn, SignedOff };

// The contact list without its window: both trees (every contact has an item in each), the selection and the marks of
// unread contacts. It asks no service for anything, and lives on the main thread.
// A change that names an account, group or contact that is not here does nothing.
class CContactTree {
public:
    CContactTree(const CLMetrics& metrics, CLMode mode, bool onlyOnline);

    // The root of the mode that is shown.
    CCLItem& GetRoot() { return m_mode == CLMode::Simple ? m_simpleRoot : m_groupRoot; }
    CCLSelection& GetSelection() { return m_selection; }
    const CCLSelection& GetSelection() const { return m_selection; }

    CCLSpecialGroupItem& FindSpecialGroup(SpecialGroup which) { return m_specialGroups[static_cast<size_t>(which)]; }
    CCLAccountItem* FindAccountItem(AccountId account);
    // Group 0 is the account's "Not in list".
    CCLGroupItem* FindGroupItem(ContactId group, AccountId account);
    const CLContact* FindContact(ContactId contact) const;

    void SetMode(CLMode mode);
    void SetOnlyOnline(bool onlyOnline);
    void SetColumns(int columns) { m_metrics.columns = columns; }

    void AddAccount(AccountId account, CRyvString name, int kindImage, bool expanded);
    void RenameAccount(AccountId account, CRyvString name);
    void RemoveAccount(AccountId account);

    void AddGroup(AccountId account, ContactId group, CRyvString name, bool expanded);
    void RenameGroup(ContactId group, CRyvString name);
    void RemoveGroup(ContactId group);

    // A move arrives as a removal followed by an addition.
    void AddContact(CLContact contact);
    void RenameContact(ContactId contact, CRyvString name);
    PresenceChange SetContactStatus(ContactId contact, ContactStatusInfo status);
    void RemoveContact(ContactId contact);

    const CPendingEventsMap& GetPendingEvents() const { return m_pendingEvents; }
    // A contact that is not here, because it is on its way or being moved, is marked when it arrives.
    void MarkContact(ContactId contact, PendingEvent event);
    // Returns how many events were dropped; nothing for a contact that is not here.
    std::optional<int> RemovePendingEvents(ContactId contact);
    // Returns the contact that the event belonged to.
    std::optional<ContactId> UnmarkEvent(uint32_t eventId);
    // Forgets the marks of absent contacts that will not come back.
    void DropMarksOfAbsent(const std::function<bool(ContactId contact)>& isGone);

private:
    struct Entry {
        Entry(CLContact data, const CLMetrics& metrics);

        CLContact contact;
        CCLContactItem simpleItem;
        CCLContactItem groupItem;
    };

    Entry* FindEntry(ContactId contact);
    void SelectFirstItem();
    void SetUnread(Entry& entry, bool unread);
    void PlaceInGroupTree(Entry& entry);
    void PlaceInSimpleTree(Entry& entry, SpecialGroup place);
    void RemoveContactsOf(const CCLItem& group);

    CLMetrics m_metrics;
    CLMode m_mode;
    bool m_onlyOnline;

    CCLRootItem m_simpleRoot{m_metrics};
    CCLRootItem m_groupRoot{m_metrics};
    std::array<CCLSpecialGroupItem, 3> m_specialGroups{
        {{SpecialGroup::Online, m_metrics}, {SpecialGroup::Offline, m_metrics}, {SpecialGroup::NotInList, m_metrics}}};
    // Node-based maps: the items stay where they are.
    std::unordered_map<AccountId, CCLAccountItem> m_accounts;
    std::unordered_map<ContactId, CCLGroupItem> m_groups;
    std::unordered_map<ContactId, Entry> m_contacts;

    CCLSelection m_selection;
    CPendingEventsMap m_pendingEvents;
    ContactId m_lastRemovedContact = 0;
};
