#include "protos/jabber/account.h"
#include "protos/jabber/address.h"
#include "protos/jabber/xml/namespaces.h"

#include <unordered_set>

namespace jabber {

namespace {

constexpr std::u16string_view kDefaultGroup = u"General";
// In the order of Subscription.
constexpr std::string_view kSubscriptionNames[] = {"none", "to", "from", "both"};

struct RosterItem {
    CRyvString address;
    CRyvString name;
    CRyvString group;
    std::vector<CRyvString> otherGroups;
    // Nothing for "remove".
    std::optional<Subscription> subscription;
};

std::optional<RosterItem> ReadRosterItem(const XmlNode& node)
{
    RosterItem item{node.AttributeText("jid"), node.AttributeText("name"), node.ChildText("group")};
    if (node.name != "item" || item.address.IsEmpty())
        return std::nullopt;
    if (item.name.IsEmpty())
        item.name = UserPart(item.address);
    if (item.group.IsEmpty())
        item.group = kDefaultGroup;
    for (const XmlNode& child : node.children) {
        if (child.name == "group" && child.HasText() && &child != node.Child("group"))
            item.otherGroups.push_back(child.Text());
    }
    const auto* name = std::ranges::find(kSubscriptionNames, node.Attribute("subscription").value_or(""));
    if (name != std::end(kSubscriptionNames))
        item.subscription = static_cast<Subscription>(name - kSubscriptionNames);
    return item;
}

CRyvArray<ContactListRow> RowsOf(Services::IContactListData& list, AccountId account)
{
    CRyvArray<ContactListRow> rows;
    list.EnumerateAccountItems(account, rows);
    return rows;
}

} // namespace

void XmppAccount::OnRosterResult(const XmlNode& reply)
{
    // Whatever it says, the server has seen the login through.
    m_session.loginTimer.reset();
    const XmlNode* roster = reply.Child("query", xmlns::kRoster);
    if (!roster || reply.Attribute("type") != "result")
        return;
    Reconcile(*roster);
    ApplyStatus(m_requestedStatus);
}

void XmppAccount::Reconcile(const XmlNode& roster)
{
    auto& list = m_host.list;
    const CRyvArray<ContactListRow> rows = RowsOf(list, GetAccountId());
    std::unordered_map<CRyvString, ContactId> groups;
    std::unordered_map<CRyvString, ContactListRow> contacts;
    for (const ContactListRow& row : rows) {
        if (row.contact)
            contacts.emplace(XmppContactTable::KeyOf(AddressOf(row.contact)), row);
        else
            groups.emplace(AddressOf(row.group), row.group);
    }

    const Services::ContactListTransaction transaction(list);
    std::unordered_set<ContactId> confirmed;
    for (const XmlNode& node : roster.children) {
        const auto listed = ReadRosterItem(node);
        if (!listed)
            continue;
        XmppContactItem& item = m_contacts.FindOrAdd(listed->address);
        if (confirmed.contains(item.contact))
            continue;
        item.name = listed->name;
        item.group = listed->group;
        item.otherGroups = listed->otherGroups;
        item.subscription = listed->subscription.value_or(Subscription::None);

        ContactId& group = groups[item.group];
        if (!group)
            group = CreateHostGroup(item.group);
        if (const auto known = contacts.find(XmppContactTable::KeyOf(item.address)); known == contacts.end()) {
            CreateHostContact(item, group);
        } else {
            item.contact = known->second.contact;
            if (known->second.group != group)
                list.MoveContact(item.contact, group);
            if (StoredSubscription(item.contact) != item.subscription)
                SetSubscription(item, item.subscription);
        }
        confirmed.insert({group, item.contact});
    }

    // A contact in no group was never in the roster: it is a stranger who once wrote to us.
    for (const auto& [group, contact] : rows) {
        if (!contact || confirmed.contains(contact))
            continue;
        XmppContactItem& item = m_contacts.FindOrAdd(AddressOf(contact));
        if (group)
            list.DeleteContact(contact);
        if (confirmed.contains(item.contact))
            continue;
        if (group)
            m_contacts.Remove(item.address);
        else
            item.contact = contact;
    }
    for (const auto& [group, contact] : rows) {
        if (!contact && !confirmed.contains(group))
            list.DeleteGroup(group);
    }
}

void XmppAccount::OnRosterPush(const XmlNode& push)
{
    const CRyvString from = push.AttributeText("from");
    if (push.Attribute("from") && (!IsOwnAddress(from) || ResourcePart(from)))
        return;
    for (const XmlNode& node : push.children.front().children) {
        if (node.Attribute("subscription"))
            ApplyPushedItem(node);
    }
}

void XmppAccount::ApplyPushedItem(const XmlNode& node)
{
    const auto pushed = ReadRosterItem(node);
    if (!pushed)
        return;

    if (pushed->subscription) {
        XmppContactItem& item = m_contacts.FindOrAdd(pushed->address);
        const bool renamed = std::exchange(item.name, pushed->name) != pushed->name;
        const bool moved = std::exchange(item.group, pushed->group) != pushed->group;
        item.otherGroups = pushed->otherGroups;
        const auto group = [&] {
            const ContactId found = FindHostGroup(item.group);
            return found ? found : CreateHostGroup(item.group);
        };
        if (!item.contact || m_host.list.IsTemporaryContact(item.contact)) {
            CreateHostContact(item, group());
        } else {
            if (renamed)
                m_host.list.SetItemString(item.contact, item_keys::kAlias, item.name);
            if (moved)
                m_host.list.MoveContact(item.contact, group());
            else if (renamed)
                m_host.list.NotifyContactChanged(item.contact);
        }
    }

    // A contact whom another client has removed stays in our list until the next login.
    const Subscription subscription = pushed->subscription.value_or(Subscription::None);
    if (XmppContactItem* item = m_contacts.Find(pushed->address); item && item->subscription != subscription)
        SetSubscription(*item, subscription);
}

int XmppAccount::CreateGroup(const CRyvString& name)
{
    // The server knows a group only as a word in its members' items.
    CreateHostGroup(name);
    return 0;
}

int XmppAccount::RenameGroup(ContactId group, const CRyvString& name)
{
    const CRyvString oldName = AddressOf(group);
    NameHostItem(group, name, name);
    m_host.list.NotifyGroupChanged(group);
    for (XmppContactItem& item : m_contacts) {
        if (item.IsInRoster() && item.group == oldName) {
            item.group = name;
            m_host.list.MoveContact(item.contact, group);
            RosterSet(item);
        }
    }
    return 0;
}

int XmppAccount::DeleteGroup(ContactId group)
{
    // By the list's rows: before the first login there are no items yet, and two groups can share a name.
    for (const ContactListRow& row : RowsOf(m_host.list, GetAccountId())) {
        if (row.group != group || !row.contact)
            continue;
        const CRyvString address = AddressOf(row.contact);
        // The list moves a contact a moment after we have.
        if (const XmppContactItem* item = m_contacts.Find(address); item && item->group != AddressOf(group))
            continue;
        if (group) {
            RosterRemove(address);
        } else {
            m_contacts.Remove(address);
            m_host.list.DeleteContact(row.contact);
        }
    }
    if (group)
        m_host.list.DeleteGroup(group);
    return 0;
}

int XmppAccount::RenameContact(ContactId contact, const CRyvString& name)
{
    if (XmppContactItem* item = m_contacts.Find(AddressOf(contact))) {
        item->name = name;
        m_host.list.SetItemString(contact, item_keys::kAlias, name);
        m_host.list.NotifyContactChanged(contact);
        RosterSet(*item);
    }
    return 0;
}

int XmppAccount::MoveContact(ContactId contact, ContactId group)
{
    if (XmppContactItem* item = m_contacts.Find(AddressOf(contact))) {
        item->group = AddressOf(group);
        // The server keeps groups in no order, so with others left it might not show where it was put.
        item->otherGroups.clear();
        m_host.list.MoveContact(contact, group);
        RosterSet(*item);
    }
    return 0;
}

int XmppAccount::DeleteContact(ContactId contact)
{
    RosterRemove(AddressOf(contact));
    m_host.list.DeleteContact(contact);
    return 0;
}

ContactId XmppAccount::CreateHostGroup(const CRyvString& name)
{
    const ContactId group = m_host.list.AddGroup(GetAccountId());
    NameHostItem(group, name, name);
    m_host.list.NotifyGroupAdded(group);
    return group;
}

ContactId XmppAccount::FindHostGroup(const CRyvString& name) const
{
    for (const auto& [group, contact] : RowsOf(m_host.list, GetAccountId())) {
        if (!contact && AddressOf(group) == name)
            return group;
    }
    return 0;
}

void XmppAccount::CreateHostContact(XmppContactItem& item, ContactId group)
{
    m_host.list.DeleteTemporaryContact(item.contact);
    item.contact = m_host.list.AddContact(GetAccountId(), group);
    NameHostItem(item.contact, item.address, item.name);
    if (item.IsInRoster())
        m_host.list.SetItemInt8(item.contact, kSubscriptionKey, static_cast<uint8_t>(item.subscription));
    m_host.list.NotifyContactAdded(item.contact);
}

void XmppAccount::NameHostItem(ContactId item, const CRyvString& name, const CRyvString& alias)
{
    m_host.list.SetItemString(item, item_keys::kAccountName, name);
    m_host.list.SetItemString(item, item_keys::kAlias, alias);
}

void XmppAccount::RosterSet(const XmppContactItem& item)
{
    XmlElement element("item");
    element.AddAttribute("jid", item.address);
    if (!item.name.IsEmpty())
        element.AddAttribute("name", item.name);
    element.AddAttribute("subscription", kSubscriptionNames[static_cast<size_t>(item.subscription)]);
    if (!item.group.IsEmpty())
        element.AddChild("group").SetText(item.group);
    for (const CRyvString& group : item.otherGroups) {
        if (group != item.group)
            element.AddChild("group").SetText(group);
    }
    SendRosterItem(std::move(element));
}

void XmppAccount::RosterRemove(const CRyvString& address)
{
    if (!m_contacts.Find(address))
        return;
    SendRosterItem(XmlElement("item").AddAttribute("jid", address).AddAttribute("subscription", "remove"));
    m_contacts.Remove(address);
}

void XmppAccount::SendRosterItem(XmlElement item)
{
    XmlElement query("query", xmlns::kRoster);
    query.AddChild(std::move(item));
    SendStanza(MakeIq("set", std::move(query)));
}

} // namespace jabber
