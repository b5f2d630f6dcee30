// Messages that come in, and what the server says of those that went out.

#include "protos/tuk/account.h"

namespace tuk {

void OscarAccount::OnMessagingSnac(const SnacHeader& header, ByteReader body)
{
    if (header.id == SnacId::IncomingMessage) {
        if (const auto message = IncomingMessagePacket::Unpack(body); message && !IsIgnored(message->sender))
            OnIncomingMessage(*message);
    } else if (header.id == SnacId::ClientResponse) {
        if (const auto response = ClientResponsePacket::Unpack(body))
            OnClientResponse(*response);
    } else if (header.id == SnacId::ServerAck) {
        OnPieceTaken(header.requestId);
    } else if (header.id == SnacId::MessagingError) {
        if (const auto error = MessagingError::Unpack(body))
            OnMessagingError(header.requestId, *error);
    }
}

void OscarAccount::OnIncomingMessage(const IncomingMessagePacket& message)
{
    if (message.xtrazSequence) {
        if (m_xStatus != 0 && IsVisibleTo(message.sender))
            SendPacket(XtrazResponse(message, GetScreenName(), m_xStatus, m_xStatuses.GetTexts(m_xStatus)));
        return;
    }
    if (message.text.IsEmpty())
        return;

    MessageRecord record{.text = message.text};
    if (message.storedAt) {
        record.kind = MessageKind::Offline;
        if (*message.storedAt != 0)
            record.time = CRyvTime(*message.storedAt);
        record.text =
            CRyvString(u"Offline message (") + CRyvTime(*message.storedAt).ToString(u"%c") + u")\r\n" + message.text;
    }
    DeliverMessage(message.sender, std::move(record));
    if (IsVisibleTo(message.sender))
        SendPacket(MessageAck(message));
}

void OscarAccount::OnClientResponse(const ClientResponsePacket& response)
{
    const RosterEntry* entry = m_roster.FindContactByName(response.sender);
    if (!entry)
        return;

    if (response.kind == ClientResponsePacket::Kind::Acknowledgement) {
        m_contactList.ReportMessageAck(entry->HostItem(), response.cookie.messageId);
    } else if (response.kind == ClientResponsePacket::Kind::XStatusAnswer) {
        if (const int xStatus = XStatusTable::IndexOf(PresenceOf(response.sender).userInfo)) {
            DeliverMessage(response.sender, {.kind = MessageKind::Service,
                                             .icon = Image(XStatusImage(xStatus)),
                                             .text = response.xStatus.title,
                                             .extraText = response.xStatus.text});
        }
    }
}

void OscarAccount::DeliverMessage(const CRyvString& sender, MessageRecord message)
{
    if (message.text.IsEmpty() || IsIgnored(sender))
        return;

    RosterEntry* entry = m_roster.FindContactByName(sender);
    if (!entry || !IsListed(entry->HostItem())) {
        if (m_contactList.GetReceiveFromNotInList())
            return;
        // The entry is bound even to a stranger who is refused, so that the anti-spam question finds its way.
        entry = &FindOrAddContact(sender);
        message.contact = m_contactList.FindOrCreateTemporaryContact(GetAccountId(), entry->item.name);
        m_roster.Bind(*entry, message.contact);
        if (!IsListed(message.contact)) {
            if (!m_contactList.ReportMessageFromNotInList(message.contact, message)) {
                OfferHeldRequest(sender, message.contact);
                return;
            }
            ShowContact(*entry, 0, message.contact);
        }
    }
    message.contact = entry->HostItem();
    m_contactList.ReportMessageReceived(message.contact, message);
}

} // namespace tuk
