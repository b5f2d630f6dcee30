#include "protos/jabber/account.h"
#include "protos/jabber/address.h"
#include "protos/jabber/resources.h"
#include "protos/jabber/roster/incoming_message.h"
#include "protos/jabber/xml/namespaces.h"

namespace jabber {

namespace {

struct ConditionText {
    std::string_view condition;
    TextId text;
};
// The conditions that a message comes back with most often.
constexpr ConditionText kConditionTexts[] = {
    {"service-unavailable", TextId::ServiceUnavailable},       {"item-not-found", TextId::ItemNotFound},
    {"recipient-unavailable", TextId::RecipientUnavailable},   {"not-allowed", TextId::NotAllowed},
    {"remote-server-not-found", TextId::RemoteServerNotFound}, {"remote-server-timeout", TextId::RemoteServerTimeout},
};

// The server's own words where it gives them, since they may be all that says why; else the condition in the user's
// language where we know it, else as it came.
CRyvString DescribeReturn(const XmlNode& stanza)
{
    const StanzaError error = ReadError(stanza);
    if (!error.text.IsEmpty())
        return error.text;
    const auto* known = std::ranges::find(kConditionTexts, error.condition, &ConditionText::condition);
    return known != std::end(kConditionTexts) ? Text(known->text) : CRyvString::FromUtf8(error.condition);
}

} // namespace

int XmppAccount::SendMessageToContact(MessageRecord message)
{
    if (const CRyvString address = AddressOf(message.contact);
        !address.IsEmpty() && message.kind == MessageKind::Ordinary)
        SendMessageStanza(message, address);
    return 0;
}

void XmppAccount::SendMessageStanza(const MessageRecord& message, const CRyvString& address)
{
    // We show as online before the roster has come, and until then a stored contact has no item.
    XmppContactItem* item = m_contacts.Find(address);
    const CRyvString to = item ? item->FullAddress() : address;
    m_session.unacknowledged[++m_lastStanzaNumber] = {XmppContactTable::KeyOf(address), message.contact, message.id};

    XmlElement stanza("message");
    stanza.AddAttribute("type", "chat").AddAttribute("to", to).AddAttribute("id", StanzaId(m_lastStanzaNumber));
    stanza.AddChild("body").SetText(message.text);
    if (XmppResource* presence = item ? item->FindPresence(to) : nullptr;
        presence && Supports(m_caps.Resolve(presence->client), Feature::ChatStates))
        stanza.AddChild("active", xmlns::kChatStates);
    XmlElement& events = stanza.AddChild("x", xmlns::kEvent);
    for (const std::string_view event : {"composing", "delivered", "offline"})
        events.AddChild(event);
    SendStanza(stanza);
}

void XmppAccount::OnMessage(const XmlNode& stanza)
{
    const CRyvString from = stanza.AttributeText("from");
    // Only our server may have a subscription granted on its word; a stanza without a sender comes from it. A contact
    // who could would be let back in after the user had revoked their subscription.
    if (stanza.Child("x", xmlns::kGotAccount)) {
        if (from.IsEmpty() || IsOwnServer(from))
            SendPresenceTo(m_settings.GetServer(), "subscribed");
        else
            OnSubscriptionRequest(from);
        return;
    }
    if (stanza.Attribute("type") == "error") {
        OnMessageReturned(stanza, from);
        return;
    }
    if (from.IsEmpty())
        return;

    const auto message = ReadMessage(stanza, IsOwnAddress(from) || IsOwnServer(from));
    if (!message)
        return;
    ConfirmDelivery(*message, stanza);

    if (XmppContactItem* item = m_contacts.Find(message->sender)) {
        if (message->hasBody)
            item->sendsChatStates = message->hasChatState;
        if (XmppResource* presence = item->FindPresence(message->sender)) {
            presence->client.observed |= message->hasBody && message->hasChatState ? MaskOf(Feature::ChatStates) : 0;
            presence->client.observed |= message->wantsReceipt ? MaskOf(Feature::Receipts) : 0;
        }
        if (!message->text.IsEmpty())
            item->SelectResource(message->sender);
        OnMessageAck(*item, message->acknowledged);
    }
    if (!message->text.IsEmpty())
        DeliverMessage(message->sender, {.time = message->time.value_or(CRyvTime()), .text = message->text});
}

void XmppAccount::ConfirmDelivery(const IncomingMessage& message, const XmlNode& stanza)
{
    const auto id = stanza.Attribute("id");
    if (message.wantsReceipt) {
        XmlElement receipt("message");
        receipt.AddAttribute("to", message.sender);
        if (id)
            receipt.AddAttribute("id", *id);
        XmlElement& received = receipt.AddChild("received", xmlns::kReceipts);
        if (id)
            received.AddAttribute("id", *id);
        SendStanza(receipt);
    }
    if (message.wantsDeliveryEvent) {
        XmlElement notice("message");
        XmlElement& event = notice.AddAttribute("to", message.sender).AddChild("x", xmlns::kEvent);
        event.AddChild("delivered");
        XmlElement& eventId = event.AddChild("id");
        if (id)
            eventId.SetText(*id);
        SendStanza(notice);
    }
}

void XmppAccount::OnMessageAck(const XmppContactItem& sender, int number)
{
    // Our numbers are easy to guess, so only the one whom a message went to can say that it arrived.
    const auto sent = m_session.unacknowledged.find(number);
    if (sent == m_session.unacknowledged.end() || sent->second.to != XmppContactTable::KeyOf(sender.address))
        return;
    m_host.list.ReportMessageAck(sender.contact, sent->second.id);
    m_session.unacknowledged.erase(sent);
}

// A message that the server could not deliver comes back with our id, from the address that it went to or from the
// server itself. The user has seen it as sent, so he must learn that it was not.
void XmppAccount::OnMessageReturned(const XmlNode& stanza, const CRyvString& from)
{
    const auto sent = m_session.unacknowledged.find(StanzaNumber(stanza.Attribute("id").value_or("")));
    if (sent == m_session.unacknowledged.end())
        return;
    if (!from.IsEmpty() && !IsOwnServer(from) && XmppContactTable::KeyOf(from) != sent->second.to)
        return;
    m_host.list.ReportMessageNotDelivered(sent->second.contact,
                                          {.messageId = sent->second.id, .reason = DescribeReturn(stanza)});
    m_session.unacknowledged.erase(sent);
}

void XmppAccount::DeliverMessage(const CRyvString& sender, MessageRecord message)
{
    auto& list = m_host.list;
    XmppContactItem* item = m_contacts.Find(sender);
    // The list deletes a contact a moment after we have, so a sender who kept writing may have been given the old one.
    if (!item || list.GetItemAccount(item->contact) == 0) {
        if (list.GetReceiveFromNotInList())
            return;
        // The item lets the anti-spam bot's question reach the stranger.
        item = &m_contacts.FindOrAdd(sender);
        item->name = UserPart(sender);
        item->contact = list.FindOrCreateTemporaryContact(GetAccountId(), item->address);
    }
    if (list.IsTemporaryContact(item->contact) && !AdmitStranger(*item, message))
        return;
    message.contact = item->contact;
    list.ReportMessageReceived(item->contact, message);
}

bool XmppAccount::AdmitStranger(XmppContactItem& item, const MessageRecord& message)
{
    NameHostItem(item.contact, item.address, item.name);
    if (m_host.list.GetReceiveFromNotInList())
        return false;
    if (!m_host.list.ReportMessageFromNotInList(item.contact, message)) {
        OfferHeldRequest(item);
        return false;
    }
    CreateHostContact(item, 0);
    return true;
}

} // namespace jabber
