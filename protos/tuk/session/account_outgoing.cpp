// Messages on their way out. The program shows a message as sent when it hands it over, so whatever keeps it from the
// server, or the server from its contact, is told back: a message is sent again where the server would keep it, and
// reported as not delivered where nothing else can be done.

#include "protos/tuk/account.h"

#include "common/rand.h"

#include <algorithm>
#include <ranges>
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

// The request id of a message on its way out; nothing for any other frame.
std::optional<uint32_t> PieceRequestId(const Packet& packet)
{
    ByteReader in(packet.data);
    const auto header = packet.channel == FlapChannel::Snac ? SnacHeader::Unpack(in) : std::nullopt;
    return header && header->id == SnacId::OutgoingMessage ? std::optional(header->requestId) : std::nullopt;
}

} // namespace

int OscarAccount::SendMessageToContact(MessageRecord message)
{
    if (message.kind != MessageKind::Ordinary)
        return 0;
    const RosterEntry* entry = m_roster.FindContact(message.contact);
    const uint64_t key = ++m_lastMessage;
    OutgoingMessage& outgoing = m_messages[key];
    outgoing.contact = message.contact;
    outgoing.messageId = message.id;
    if (!entry || m_stage != Stage::Ready) {
        TellNotDelivered(key, Text(entry ? TextId::EndedBeforeSent : TextId::NotOnTheList), false);
        return 0;
    }
    const std::vector<CRyvString> pieces = CutIntoPieces(entry->item.name, message.text);
    for (int end = 0; const CRyvString& text : pieces)
        outgoing.ends.push_back(end += text.GetLength());
    outgoing.taken.assign(pieces.size(), false);
    for (size_t index = 0; index < pieces.size(); ++index)
        QueuePiece({key, index, entry->item.name, NewCookie(message.id), pieces[index]}, false);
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
void OscarAccount::ReformLeavingPiece(Packet& packet)
{
    if (const auto piece = m_outgoing.find(PieceRequestId(packet).value_or(0)); piece != m_outgoing.end()) {
        packet = FormPiece(piece->first, piece->second);
        piece->second.left = true;
    }
}

// The server has it, and what it says after this is about no piece of ours. A message taken whole is never told.
void OscarAccount::OnPieceTaken(uint32_t requestId)
{
    const auto piece = m_outgoing.find(requestId);
    if (piece == m_outgoing.end() || !piece->second.left)
        return;
    const auto message = m_messages.find(piece->second.message);
    message->second.taken[piece->second.index] = true;
    if (std::ranges::all_of(message->second.taken, std::identity()))
        m_messages.erase(message);
    m_outgoing.erase(piece);
}

// A message refused because its contact is not on goes once more, where the server keeps it for him; in order, ahead
// of what has not gone yet. A store that is full would refuse it again.
void OscarAccount::OnMessagingError(uint32_t requestId, const MessagingError& error)
{
    const auto found = m_outgoing.find(requestId);
    if (found == m_outgoing.end() || !found->second.left)
        return;
    const bool keepable =
        error.code == MessagingError::kRecipientNotLoggedOn && error.subError != MessagingError::kOfflineStoreFull;
    if (keepable && !found->second.stored) {
        OutgoingPiece piece = std::move(m_outgoing.extract(found).mapped());
        piece.stored = true;
        piece.left = false;
        QueuePiece(std::move(piece), true);
        return;
    }
    const auto text = error.GetText();
    const CRyvString code = CRyvString(u" (") + CRyvString::FromNumber(error.code) + u")";
    TellNotDelivered(found->second.message, text ? Text(*text) : Text(TextId::ServerError) + code, false);
}

// Once, with how much of it the server took, though it may have gone in several pieces. None of its pieces leaves
// after this, and whatever the server says of those on their way changes nothing.
void OscarAccount::TellNotDelivered(uint64_t key, const CRyvString& reason, bool uncertain)
{
    const auto message = m_messages.find(key);
    if (message == m_messages.end())
        return;
    std::set<uint32_t> pieces;
    std::erase_if(m_outgoing, [&](const auto& piece) {
        if (piece.second.message != key)
            return false;
        pieces.insert(piece.first);
        return true;
    });
    m_rates.Remove([&](const Packet& packet) { return pieces.contains(PieceRequestId(packet).value_or(0)); });

    const OutgoingMessage told = std::move(m_messages.extract(message).mapped());
    const auto arrived = std::ranges::find(told.taken, false) - told.taken.begin();
    // The user did not write a message without an id, and has no chat that could show it.
    if (told.messageId != 0) {
        m_contactList.ReportMessageNotDelivered(told.contact, {.messageId = told.messageId,
                                                               .reason = reason,
                                                               .arrivedLength = arrived ? told.ends[arrived - 1] : 0,
                                                               .uncertain = uncertain});
    }
}

// When the connection ends, what the rate classes still hold never reaches the server, and what has left without an
// answer may or may not have.
void OscarAccount::TellUnfinishedMessages()
{
    std::set<uint64_t> unanswered;
    for (const OutgoingPiece& piece : std::views::values(m_outgoing)) {
        if (piece.left)
            unanswered.insert(piece.message);
    }
    while (!m_messages.empty()) {
        const uint64_t key = m_messages.begin()->first;
        const bool uncertain = unanswered.contains(key);
        TellNotDelivered(key, Text(uncertain ? TextId::EndedBeforeConfirmed : TextId::EndedBeforeSent), uncertain);
    }
    m_outgoing.clear();
}

} // namespace tuk
