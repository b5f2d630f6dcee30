// Messages on their way out. The program shows a message as sent when it hands it over, so whatever keeps it from the
// server, or the server from its contact, is told back: a message is sent again where the server would keep it, and
// reported as not delivered where nothing else can be done.

#include "protos/tuk/account.h"

#include "common/rand.h"

#include <algorithm>
#include <set>

namespace tuk {
namespace {

// Requests that carry their subtype as their id, such as an XTraz request, lie below this, and no answer to them can
// be taken for an answer to a message.
constexpr uint32_t kLowestPieceRequestId = 0x10000;

MessageCookie NewCookie(uint32_t messageId)
{
    return {messageId, std::max(CRyvRand::Rand(), 1u)};
}

} // namespace

int OscarAccount::SendMessageToContact(MessageRecord message)
{
    if (message.kind != MessageKind::Ordinary)
        return 0;
    const RosterEntry* entry = m_roster.FindContact(message.contact);
    if (!entry || m_stage != Stage::Ready) {
        m_contactList.ReportMessageNotDelivered(message.contact, {.messageId = message.id});
        return 0;
    }
    for (CRyvString& text : CutIntoPieces(entry->item.name, message.text))
        QueuePiece({message.contact, entry->item.name, message.id, NewCookie(message.id), std::move(text)}, false);
    return 0;
}

void OscarAccount::RequestXStatusText(ContactId contact)
{
    const RosterEntry* entry = m_roster.FindContact(contact);
    if (const int xStatus = entry ? XStatusOf(*entry) : 0)
        SendPacket(XtrazRequest(NewCookie(CRyvRand::Rand()), entry->item.name, GetScreenName(), xStatus));
}

void OscarAccount::QueuePiece(OutgoingPiece piece, bool again)
{
    uint32_t requestId = CRyvRand::Rand();
    while (requestId < kLowestPieceRequestId || m_outgoing.contains(requestId))
        requestId = CRyvRand::Rand();
    const Packet packet = FormPiece(requestId, piece);
    m_outgoing.emplace(requestId, std::move(piece));
    WriteFrame(packet, again);
}

Packet OscarAccount::FormPiece(uint32_t requestId, OutgoingPiece& piece) const
{
    const Presence& presence = PresenceOf(piece.recipient);
    const bool online = IsConnected(presence.status) && !piece.stored;
    const MessageForm form = FormFor(piece.recipient, presence.userInfo, online, piece.text);
    piece.stored = !form.relay;
    return MessagePacket(form, requestId, piece.cookie, piece.recipient, piece.text);
}

// A piece takes its form again as it leaves, from what is known of its recipient by then: so one who has gone offline
// while it was held back gets it in the form that the server keeps for him.
void OscarAccount::OnPieceLeaving(Packet& packet)
{
    ByteReader in(packet.data);
    const auto header = SnacHeader::Unpack(in);
    if (!header || header->id != SnacId::OutgoingMessage)
        return;
    if (const auto piece = m_outgoing.find(header->requestId); piece != m_outgoing.end()) {
        packet = FormPiece(piece->first, piece->second);
        piece->second.left = true;
    }
}

// The server has it, and what it says after this is about no piece of ours.
void OscarAccount::OnPieceTaken(uint32_t requestId)
{
    if (const auto piece = m_outgoing.find(requestId); piece != m_outgoing.end() && piece->second.left)
        m_outgoing.erase(piece);
}

// A message refused because its contact is not on goes once more, where the server keeps it for him; in order, ahead
// of what has not gone yet.
void OscarAccount::OnMessagingError(uint32_t requestId, const MessagingError& error)
{
    const auto found = m_outgoing.find(requestId);
    if (found == m_outgoing.end() || !found->second.left)
        return;
    OutgoingPiece piece = std::move(m_outgoing.extract(found).mapped());
    if (error.code == MessagingError::kRecipientNotLoggedOn && !piece.stored) {
        piece.stored = true;
        piece.left = false;
        QueuePiece(std::move(piece), true);
        return;
    }
    const auto text = error.GetText();
    const CRyvString code = CRyvString(u" (") + CRyvString::FromNumber(error.code) + u")";
    ReportNotDelivered(piece, text ? Text(*text) : Text(TextId::ServerError) + code);
}

// Once, though the message may have gone in several pieces: the others are forgotten, and whatever the server says of
// them changes nothing.
void OscarAccount::ReportNotDelivered(const OutgoingPiece& piece, const CRyvString& reason)
{
    std::erase_if(m_outgoing, [&](const auto& other) { return other.second.messageId == piece.messageId; });
    m_contactList.ReportMessageNotDelivered(piece.contact, {.messageId = piece.messageId, .reason = reason});
}

// What the rate classes still hold never reaches the server. What has left is taken to have reached it.
void OscarAccount::DropHeldPieces()
{
    std::set<std::pair<uint32_t, ContactId>> held;
    for (const auto& [requestId, piece] : std::exchange(m_outgoing, {})) {
        if (!piece.left)
            held.emplace(piece.messageId, piece.contact);
    }
    for (const auto& [messageId, contact] : held)
        m_contactList.ReportMessageNotDelivered(contact, {.messageId = messageId});
}

} // namespace tuk
