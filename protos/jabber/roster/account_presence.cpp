#include "protos/jabber/account.h"
#include "protos/jabber/address.h"
#include "protos/jabber/resources.h"
#include "protos/jabber/xml/namespaces.h"
#include "protos/jabber/xml/xml_text.h"

namespace jabber {

namespace {

int8_t PriorityOf(const XmlNode& presence)
{
    const XmlNode* priority = presence.Child("priority");
    std::string_view text = priority ? priority->escapedText : std::string_view();
    return static_cast<int8_t>(TakeNumber(text).value_or(0));
}

} // namespace

void XmppAccount::ApplyStatus(Status status)
{
    const StatusTraits& traits = *FindStatus(FindStatus(status) ? status : Status::Online);
    m_state = traits.nearest;
    SendPresence(traits);
}

void XmppAccount::SendPresence(const StatusTraits& traits)
{
    XmlElement presence("presence");
    presence.AddChild("priority").SetText("0");
    presence.AddChild("c", xmlns::kCaps).AddAttribute("node", kOwnCapsNode).AddAttribute("ver", kOwnCapsVersion);
    if (traits.nearest == Status::Invisible)
        presence.AddAttribute("type", "invisible");
    if (!traits.show.empty())
        presence.AddChild("show").SetText(traits.show);
    if (traits.extension != 0)
        presence.AddChild("x", xmlns::kStatus).AddAttribute("value", std::to_string(traits.extension));
    SendStanza(presence);
}

void XmppAccount::SendPresenceTo(const CRyvString& address, std::string_view type)
{
    if (!address.IsEmpty())
        SendStanza(XmlElement("presence").AddAttribute("to", address).AddAttribute("type", type));
}

void XmppAccount::SendSubscription(ContactId contact, std::string_view type)
{
    SendPresenceTo(AddressOf(contact), type);
}

void XmppAccount::ClearAuthRequest(ContactId contact)
{
    if (XmppContactItem* item = m_contacts.Find(AddressOf(contact)); item && IsOnline())
        item->asksAuthorization = false;
}

void XmppAccount::OnPresence(const XmlNode& presence)
{
    const CRyvString from = presence.AttributeText("from");
    if (from.IsEmpty() || presence.Attribute("to") == presence.Attribute("from"))
        return;

    const std::string_view type = presence.Attribute("type").value_or("available");
    if (type == "subscribe") {
        OnSubscriptionRequest(from);
        return;
    }
    XmppContactItem* item = m_contacts.Find(from);
    if (!item)
        return;
    if (type == "available") {
        OnAvailable(*item, from, presence);
    } else if (type == "unavailable") {
        OnUnavailable(*item, from, presence);
    } else if (type == "subscribed") {
        SetSubscription(*item, ContactSeesUs(item->subscription) ? Subscription::Both : Subscription::To);
    }
}

void XmppAccount::OnAvailable(XmppContactItem& item, const CRyvString& from, const XmlNode& presence)
{
    item.SetPresence(from, StatusOfPresence(presence), presence.ChildText("status"), PriorityOf(presence));
    UpdateContactStatus(item, from);
}

void XmppAccount::OnUnavailable(XmppContactItem& item, const CRyvString& from, const XmlNode& presence)
{
    item.RemoveResource(from);
    // To a user who has listed their own address, it is online only while another client is.
    if (XmppContactItem* self = m_contacts.Find(m_session.boundJid); self && item.resources.size() == 1)
        self->RemoveResource(m_session.boundJid);
    if (item.resources.empty()) {
        item.own.status = Status::Offline;
        item.own.statusText = presence.ChildText("status");
    }
    UpdateContactStatus(item, from);
}

void XmppAccount::OnSubscriptionRequest(const CRyvString& from)
{
    // A gateway works only when it sees our presence. But anybody can own a domain, so an unknown one has to ask.
    const XmppContactItem* asker = m_contacts.Find(from);
    if (IsOwnService(from) || (!HasUser(from) && asker && asker->IsInRoster())) {
        SendPresenceTo(from, "subscribed");
        return;
    }
    // The server repeats a waiting request at each login, and that is no answer to the anti-spam bot's question.
    if (asker && m_heldRequests.Contains(asker->contact))
        return;
    DeliverRequest(from, {.icon = Image(AuthorizationImage::Request), .text = Text(TextId::AuthorizationRequest)});
}

void XmppAccount::DeliverRequest(const CRyvString& from, MessageRecord request)
{
    DeliverMessage(from, request);
    XmppContactItem* item = m_contacts.Find(from);
    if (!item)
        return;
    item->asksAuthorization = true;
    // The server passes on no second request while one waits, so the bot's refusal must not be the end of it.
    if (m_host.list.IsTemporaryContact(item->contact) && !m_host.list.GetReceiveFromNotInList())
        m_heldRequests.Hold(item->contact, std::move(request));
}

// After each message of the stranger that the bot refuses, such as the right answer to its question. The bot's reply
// is already on our queue, and it goes to the temporary contact that the request would replace.
void XmppAccount::OfferHeldRequest(const XmppContactItem& stranger)
{
    if (!m_heldRequests.Contains(stranger.contact))
        return;
    Post([this, contact = stranger.contact, address = stranger.address] {
        if (auto held = m_heldRequests.Take(contact))
            DeliverRequest(address, std::move(*held));
    });
}

void XmppAccount::UpdateContactStatus(XmppContactItem& item, const CRyvString& address)
{
    if (!item.resources.empty() || ResourcePart(address))
        item.own.status = Status::Offline;
    for (const XmppResource& resource : item.resources)
        item.own.status = MergeStatus(item.own.status, resource.status);
    ReportContactStatus(item);
}

void XmppAccount::SetAllContactsOffline()
{
    const Services::ContactListTransaction transaction(m_host.list);
    for (XmppContactItem& item : m_contacts) {
        item.resources.clear();
        item.selectedResource.reset();
        if (std::exchange(item.own.status, Status::Offline) != Status::Offline)
            ReportContactStatus(item);
    }
}

void XmppAccount::ReportContactStatus(const XmppContactItem& item)
{
    m_host.list.SetContactStatus(item.contact, DescribeContact(item.contact, &item));
}

int XmppAccount::GetContactStatusInfo(ContactId contact, ContactStatusInfo& status)
{
    status = DescribeContact(contact, m_contacts.Find(AddressOf(contact)));
    return 0;
}

ContactStatusInfo XmppAccount::DescribeContact(ContactId contact, const XmppContactItem* item) const
{
    const Status status = item ? item->own.status : Status::Offline;
    // The list moves a contact into its group a moment after we have.
    const bool listed = (item && item->IsInRoster()) || m_host.list.GetContactGroup(contact) != 0;

    ContactStatusInfo info{static_cast<int>(status)};
    info.statusIcons.Add({listed ? Image(m_kind, status) : Image(m_kind, KindImage::NotInList)});
    if (const auto subscription = StoredSubscription(contact); subscription && !WeSeeContact(*subscription))
        info.extraIcons.Add({Image(AuthorizationImage::Required)});
    return info;
}

std::optional<Subscription> XmppAccount::StoredSubscription(ContactId contact) const
{
    const auto stored = m_host.list.GetItemInt8(contact, kSubscriptionKey);
    return stored ? std::optional(Subscription{*stored}) : std::nullopt;
}

void XmppAccount::SetSubscription(XmppContactItem& item, Subscription subscription)
{
    item.subscription = subscription;
    m_host.list.SetItemInt8(item.contact, kSubscriptionKey, static_cast<uint8_t>(subscription));
    ReportContactStatus(item);
}

} // namespace jabber
