#include "protos/jabber/account.h"
#include "protos/jabber/address.h"
#include "protos/jabber/resources.h"
#include "protos/jabber/roster/incoming_message.h"
#include "protos/jabber/xml/namespaces.h"

#include <ranges>
#include <span>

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

// The conditions that servers end a stream with most often.
constexpr ConditionText kStreamConditionTexts[] = {
    {"policy-violation", TextId::PolicyViolation}, {"conflict", TextId::Conflict},
    {"system-shutdown", TextId::SystemShutdown},   {"connection-timeout", TextId::ConnectionTimeout},
    {"not-well-formed", TextId::NotWellFormed},
};

// The server's own words where it gives them, since they may be all that says why; else the condition in the user's
// language where we know it, else as it came.
CRyvString Describe(const StanzaError& error, std::span<const ConditionText> known)
{
    if (!error.text.IsEmpty())
        return error.text;
    const auto found = std::ranges::find(known, error.condition, &ConditionText::condition);
    return found != known.end() ? Text(found->text) : CRyvString::FromUtf8(error.condition);
}

CRyvString DescribeStreamEnd(const std::optional<StanzaError>& error)
{
    if (!error || (error->text.IsEmpty() && error->condition.empty()))
        return Text(TextId::EndedBeforeConfirmed);
    return Describe(*error, kStreamConditionTexts);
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
    // The user was shown the account online, but the connection ended while this one was on its way to us.
    if (!IsOnline()) {
        if (message.id != 0)
            m_host.list.ReportMessageNotDelivered(message.contact,
                                                  {.messageId = message.id, .reason = Text(TextId::EndedBeforeSent)});
        return;
    }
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
    AskForConfirmation();
}

// Nothing else tells that the server has read a message: a stream that it refuses, or a connection that ends, would
// leave the message shown as sent. One question at a time confirms a whole burst.
void XmppAccount::AskForConfirmation()
{
    const auto& sent = m_session.unacknowledged;
    if (m_session.confirmationAsked != 0 || sent.empty() || sent.rbegin()->first < m_session.confirmedBelow)
        return;
    const XmlElement ping = MakeIq("get", XmlElement("ping", xmlns::kPing), m_settings.GetServer());
    m_session.confirmationAsked = m_lastStanzaNumber;
    SendStanza(ping);
}

// The question is not one of the pending iqs, which give up on a request after a while: it is answered before anything
// that was sent after it, or never, and until then no other may go.
bool XmppAccount::TakeConfirmation(int number)
{
    if (number <= 0 || number != m_session.confirmationAsked)
        return false;
    m_session.confirmationAsked = 0;
    m_session.confirmedBelow = number;
    AskForConfirmation();
    return true;
}

// The server may or may not have read what it has not confirmed.
void XmppAccount::TellUnconfirmedMessages()
{
    const CRyvString reason = DescribeStreamEnd(m_session.streamError);
    auto& sent = m_session.unacknowledged;
    const auto unconfirmed = sent.lower_bound(m_session.confirmedBelow);
    for (const SentMessage& message : std::ranges::subrange(unconfirmed, sent.end()) | std::views::values) {
        // The user did not write a message without an id, and has no chat that could show it.
        if (message.id != 0)
            m_host.list.ReportMessageNotDelivered(message.contact,
                                                  {.messageId = message.id, .reason = reason, .uncertain = true});
    }
    sent.erase(unconfirmed, sent.end());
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
    m_host.list.ReportMessageNotDelivered(
        sent->second.contact, {.messageId = sent->second.id, .reason = Describe(ReadError(stanza), kConditionTexts)});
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
