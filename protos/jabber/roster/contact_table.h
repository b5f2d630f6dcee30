#pragma once

#include "protos/jabber/roster/caps_cache.h"
#include "protos/jabber/status.h"
#include "sdk/records.h"

#include <list>
#include <unordered_map>

namespace jabber {

// Who sees whose presence. The numbers are stored.
enum class Subscription : uint8_t { None, To, From, Both };
// The property of the contact that keeps it across runs.
inline constexpr std::u16string_view kSubscriptionKey = u"Subscription";

constexpr bool WeSeeContact(Subscription subscription)
{
    return subscription == Subscription::To || subscription == Subscription::Both;
}

constexpr bool ContactSeesUs(Subscription subscription)
{
    return subscription == Subscription::From || subscription == Subscription::Both;
}

struct XmppResource {
    CRyvString name;
    Status status = Status::Offline;
    CRyvString statusText;
    int8_t priority = 0;
    ClientInfo client;
};

struct XmppContactItem {
    CRyvString address;
    // Its entry in the program's list; a temporary one while a stranger waits to be let in.
    ContactId contact = 0;
    CRyvString name;
    // Empty for someone who is not in the roster.
    CRyvString group;
    // Further groups that another client has put it in. We show it in one, and send these back when we rename.
    std::vector<CRyvString> otherGroups;
    Subscription subscription = Subscription::None;
    bool asksAuthorization = false;
    bool sendsChatStates = false;

    // The presence of the bare address. Its status is also the one that stands for all the resources.
    XmppResource own;
    std::vector<XmppResource> resources;
    // The resource that wrote last, which is where replies go.
    std::optional<CRyvString> selectedResource;

    bool IsInRoster() const { return !group.IsEmpty(); }

    // Null when the address names a resource that is not online.
    XmppResource* FindPresence(const CRyvString& fullAddress);
    void SetPresence(const CRyvString& fullAddress, Status status, CRyvString text, int8_t priority);
    void RemoveResource(const CRyvString& fullAddress);
    void SelectResource(const CRyvString& fullAddress);
    // The address with the resource that a message had best go to, when one is online.
    CRyvString FullAddress() const;
};

// Everyone whom the account knows, in the order of their arrival. An item is found by any address of its, whatever
// the resource and the case, and stays where it is until it is removed.
class XmppContactTable {
public:
    XmppContactItem* Find(const CRyvString& address);
    XmppContactItem& FindOrAdd(const CRyvString& address);
    void Remove(const CRyvString& address);
    void Clear();

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }

    static CRyvString KeyOf(const CRyvString& address);

private:
    std::list<XmppContactItem> m_items;
    std::unordered_map<CRyvString, std::list<XmppContactItem>::iterator> m_index;
};

} // namespace jabber
