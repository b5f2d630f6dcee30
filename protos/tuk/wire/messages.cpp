/*
 * Packs outgoing messages and unpacks incoming ones, the peers' responses and the server's
 * refusals. To send, FormFor picks a form, CutIntoPieces divides the text so that a piece fits
 * whichever form is used, and MessagePacket passes a piece on to the builder for channel 1 or
 * channel 2. To receive, IncomingMessagePacket::Unpack picks a reader by channel; MessageAck and
 * XtrazResponse then take its result, since a reply repeats its cookie and sequence. ReadRelayData
 * and the two relay writers share one byte layout and must change together. Nothing is remembered
 * between calls.
 */
#include "protos/tuk/wire/messages.h"

#include "platform/cp1251.h"
#include "platform/unicode.h"
#include "protos/tuk/wire/fields.h"
#include "protos/tuk/wire/user_info.h"
#include "protos/tuk/wire/xtraz.h"

#include <algorithm>

namespace tuk {
namespace {

enum class Channel : uint16_t { Plain = 1, Relay = 2, Legacy = 4 };
enum class RelayType : uint8_t { Text = 1, Plugin = 0x1A };

constexpr uint16_t kFragmentsTlv = 0x0002;
constexpr uint16_t kServerAckTlv = 0x0003;
// Holds the proposal on channel 2 and the whole old-style message on channel 4; channel 1 has
// kFragmentsTlv instead.
constexpr uint16_t kChannelDataTlv = 0x0005;
constexpr uint16_t kStoreOfflineTlv = 0x0006;
constexpr uint16_t kStoredAtTlv = 0x0016;
constexpr uint16_t kRelayDataTlv = 0x2711;

constexpr uint16_t kCharsetAscii = 0;
constexpr uint16_t kCharsetUcs2 = 2;
constexpr uint16_t kCharsetLocal = 3;

constexpr CapabilityGuid kRelayCapability = Capability("caTukRelay");
constexpr std::string_view kUtf8Format = "{0946134E-4C7F-11D1-8222-444553540000}";
constexpr std::string_view kRtfFormat = "{97B12751-243C-4334-AD22-D6ABF73F1492}";
constexpr size_t kColoursSize = 8;
constexpr uint32_t kWhite = 0x00FFFFFF;

// What a channel-2 message and the response to it have in common.
struct RelayData {
    // Set when the first header holds a GUID that is not all zeros; our own headers leave it zero.
    bool namesPlugin = false;
    uint16_t sequence = 0;
    RelayType type{};
    ByteSpan message;
    ByteSpan trailer;
    // False when it ends inside the message; an acknowledgement may.
    bool complete = false;
};

// Reads the layout that WriteRelayHeaders and WriteRelayMessage produce. It gives nothing when the
// data ends before the message's length; a cut after that point only leaves `complete` false. The
// spans in the result point into the bytes given, so those must outlive it.
std::optional<RelayData> ReadRelayData(ByteReader in)
{
    RelayData data;
    const ByteSpan header = in.Bytes(in.U16LE());
    ByteReader fields(header);
    fields.Skip(2); // version
    data.namesPlugin = std::ranges::any_of(fields.Bytes(sizeof(CapabilityGuid)), [](uint8_t b) { return b != 0; });
    // The sequence is taken from the end of the header, so its place does not depend on the fields
    // before it. The size test is needed because last(2) is undefined on a shorter span.
    if (header.size() >= 2)
        data.sequence = ByteReader(header.last(2)).U16LE();
    in.Skip(in.U16LE()); // second header
    data.type = RelayType{in.U8()};
    in.Skip(5); // flags, status, priority
    if (!in.Ok())
        return std::nullopt;
    // The length counts the closing zero: "abc" goes with a length of 4. What follows the message
    // is the trailer, whose meaning depends on the type.
    data.message = in.Bytes(in.U16LE());
    data.trailer = in.Rest();
    data.complete = in.Ok();
    return data;
}

// A live text in code page 1251 may happen to be valid UTF-8 as well, and its sender means 1251. A stored one may have
// been converted to UTF-8 by its server, whatever it says of itself.
CRyvString LocalText(ByteSpan bytes, bool stored)
{
    return stored ? DecodeStoredText(bytes) : DecodeText(bytes, CodePage::Cp1251);
}

// Takes the second fragment for the text by its position, without looking at either fragment's
// type. Any charset other than 0 and 3 is read as UCS-2.
CRyvString PlainText(ByteReader in, bool stored)
{
    in.Skip(2); // the fragment of capabilities
    in.Skip(in.U16());
    in.Skip(2); // the fragment of text
    ByteReader fragment(in.Bytes(in.U16()));
    const uint16_t charset = fragment.U16();
    fragment.Skip(2); // subset
    // Charset 0 is not limited to ASCII: Channel1Message too sends code page 1251 under it.
    if (charset == kCharsetAscii || charset == kCharsetLocal)
        return LocalText(fragment.Rest(), stored);
    return DecodeUcs2(fragment.Rest());
}

// The trailer may name a format after the colours: a 32-bit length, then a GUID as text. A trailer
// under 12 bytes has no room for that length, and the message is read as code page 1251. RTF, or a
// name cut short, gives an empty text.
CRyvString RelayText(const RelayData& data)
{
    std::string_view format;
    if (ByteReader in(data.trailer); in.Remaining() >= kColoursSize + 4) {
        in.Skip(kColoursSize);
        format = AsChars(in.Bytes(in.U32LE()));
        // Without a zero, find returns npos and substr keeps the whole name.
        format = format.substr(0, format.find('\0'));
        if (!in.Ok() || format == kRtfFormat)
            return {};
    }
    return DecodeText(data.message, format == kUtf8Format ? CodePage::Utf8 : CodePage::Cp1251);
}

// Fills in `message` only when everything checks out. On each early return the text stays empty
// and the packet still reaches the caller with its cookie and sender.
void ReadRelayMessage(ByteReader in, IncomingMessagePacket& message)
{
    in.Skip(10); // step of the exchange, cookie
    if (!std::ranges::equal(in.Bytes(kRelayCapability.size()), kRelayCapability))
        return;
    const CTlvChain tlvs = ParseTlvs(in.Rest());
    const auto data = ReadRelayData(ByteReader(TlvValue(tlvs, kRelayDataTlv)));
    if (!data || !data->complete)
        return;

    if (data->type == RelayType::Text) {
        message.text = RelayText(*data);
    } else if (data->type == RelayType::Plugin && xtraz::BeginsWithScriptHeader(data->trailer)) {
        // A plugin message has its XML in the trailer, not in the message. If that yields a title
        // or a text, they are shown as one text. If it yields neither, the message counts as a
        // request, and its sequence is kept for XtrazResponse.
        const XStatusTexts texts = xtraz::FindTexts(CRyvString(data->trailer, CodePage::Cp1251));
        const CRyvString both = texts.title + texts.text;
        message.text = both.CStr(); // up to its first zero
        if (message.text.IsEmpty())
            message.xtrazSequence = data->sequence;
    }
}

CRyvString LegacyText(ByteReader in, bool stored)
{
    in.Skip(6); // sender's number, type, flags
    return LocalText(in.Bytes(in.U16LE()), stored);
}

// The beginning that a message and a client response share. The caller appends the rest: TLVs for
// a message, a reason and bare relay data for a response.
ByteWriter MessageStart(MessageCookie cookie, Channel channel, const CRyvString& peer)
{
    ByteWriter out;
    out.U32(cookie.messageId).U32(cookie.random).U16(static_cast<uint16_t>(channel));
    WriteName(out, peer, CodePage::Cp1251);
    return out;
}

// The lengths are written by hand and must follow any change of the fields. The first header is 2
// + 16 + 2 + 4 + 1 + 2 = 27 bytes, the second 2 + 12 = 14. The sequence must stay last in the
// first one, where ReadRelayData looks for it.
void WriteRelayHeaders(ByteWriter& out, uint16_t version, uint32_t flags, uint16_t sequence)
{
    out.U16LE(27).U16LE(version).Zeros(sizeof(CapabilityGuid)).U16LE(0).U32LE(flags).U8(0).U16LE(sequence);
    out.U16LE(14).U16LE(sequence).Zeros(12);
}

void WriteRelayMessage(ByteWriter& out, RelayType type, uint16_t priority, std::string_view text, ByteSpan trailer)
{
    out.U8(static_cast<uint8_t>(type)).U8(0).U16LE(0).U16LE(priority);
    // An empty text still sends its closing zero, with a length of 1.
    out.U16LE(text.size() + 1).Bytes(text).U8(0).Bytes(trailer);
}

// Without a request id of its own, it carries its subtype as its id.
Packet RelayRequest(std::optional<uint32_t> requestId, MessageCookie cookie, const CRyvString& recipient,
                    RelayType type, std::string_view text, ByteSpan trailer)
{
    // Built from the inside out, as each layer needs the size of the one within: relay data, then
    // the proposal around it, then the message's TLVs.
    ByteWriter relay;
    // The sequence is the low half of the cookie's random number: 0x12345678 gives 0x5678.
    WriteRelayHeaders(relay, 10, 3, static_cast<uint16_t>(cookie.random));
    WriteRelayMessage(relay, type, type == RelayType::Text ? 4 : 1, text, trailer);

    ByteWriter proposal;
    proposal.U16(0).U32(cookie.messageId).U32(cookie.random).Bytes(kRelayCapability);
    proposal.Bytes(CTlvChain{CTlv::U16(0x000A, 1), CTlv(0x000F), CTlv(kRelayDataTlv, relay.Data())}.Serialize());

    // There is no kStoreOfflineTlv here, unlike on channel 1.
    const CTlvChain tlvs{CTlv(kChannelDataTlv, proposal.Data()), CTlv(kServerAckTlv)};
    const Bytes body = MessageStart(cookie, Channel::Relay, recipient).Bytes(tlvs.Serialize()).Take();
    return requestId ? Snac(SnacId::OutgoingMessage, *requestId, body) : Snac(SnacId::OutgoingMessage, body);
}

Packet RelayResponse(const IncomingMessagePacket& request, RelayType type, ByteSpan trailer)
{
    constexpr uint16_t kChannelSpecific = 3;

    ByteWriter body = MessageStart(request.cookie, Channel::Relay, request.sender);
    body.U16(kChannelSpecific);
    // Only an XTraz request has a sequence to repeat; the acknowledgement of a text goes with 0.
    WriteRelayHeaders(body, 9, 1, request.xtrazSequence.value_or(0));
    WriteRelayMessage(body, type, 0, {}, trailer);
    return Snac(SnacId::ClientResponse, body.Data());
}

// What a character takes in the largest of the forms: two bytes a unit in UCS-2, or its UTF-8, in which a surrogate
// without its partner becomes a replacement character of three bytes. Code page 1251 takes one byte.
size_t LargestSize(std::u16string_view character)
{
    // `character` must hold one unit or a whole surrogate pair, never nothing. "A" counts 2 bytes
    // for its UCS-2 form, "€" 3 for its UTF-8, and a pair 4 in either.
    const char32_t first = character[0];
    const size_t utf8 = character.size() == 2 ? 4 : first < 0x80 ? 1 : first < 0x800 ? 2 : 3;
    return std::max(2 * character.size(), utf8);
}

bool EndsAWord(char16_t unit)
{
    return unit == u' ' || unit == u'\n' || unit == 0x2029;
}

} // namespace

std::optional<IncomingMessagePacket> IncomingMessagePacket::Unpack(ByteReader in)
{
    IncomingMessagePacket message;
    // A braced list is evaluated from left to right, so the message id is read before the random
    // number.
    message.cookie = {in.U32(), in.U32()};
    const Channel channel{in.U16()};
    const auto sender = UserInfoBlock::Unpack(in);
    if (!sender)
        return std::nullopt;
    message.sender = sender->screenName;

    const CTlvChain tlvs = ParseTlvs(in.Rest());
    // The mark's presence counts, not its value. It has to be known before the text is decoded,
    // because the choice of decoding depends on it.
    const bool stored = tlvs.Find(kStoreOfflineTlv) != nullptr;
    // A channel outside these three matches no case, and the message is returned with an empty
    // text.
    switch (channel) {
    case Channel::Plain: message.text = PlainText(ByteReader(TlvValue(tlvs, kFragmentsTlv)), stored); break;
    case Channel::Relay: ReadRelayMessage(ByteReader(TlvValue(tlvs, kChannelDataTlv)), message); break;
    case Channel::Legacy: message.text = LegacyText(ByteReader(TlvValue(tlvs, kChannelDataTlv)), stored); break;
    }
    if (stored)
        message.storedAt = ByteReader(TlvValue(tlvs, kStoredAtTlv)).U32();
    return message;
}

// Gives nothing only when the sender has no name. A response that cannot be understood is still
// returned, with Kind::Nothing.
std::optional<ClientResponsePacket> ClientResponsePacket::Unpack(ByteReader in)
{
    ClientResponsePacket response;
    response.cookie = {in.U32(), in.U32()};
    const Channel channel{in.U16()};
    response.sender = NormalName(ReadName(in));
    if (response.sender.IsEmpty())
        return std::nullopt;

    in.Skip(2); // reason
    const auto data = ReadRelayData(in);
    if (channel != Channel::Relay || !data || data->namesPlugin)
        return response;

    const auto xml = data->type == RelayType::Plugin ? xtraz::ReadXml(ByteReader(data->trailer)) : std::nullopt;
    // An answer whose XML holds neither title nor text stays Nothing and does not turn into an
    // acknowledgement. A response without XML acknowledges only if the cookie has a random number.
    if (xml) {
        response.xStatus = xtraz::FindTexts(*xml);
        if (!response.xStatus.title.IsEmpty() || !response.xStatus.text.IsEmpty())
            response.kind = Kind::XStatusAnswer;
    } else if (response.cookie.random != 0) {
        response.kind = Kind::Acknowledgement;
    }
    return response;
}

Packet Channel1Message(uint32_t requestId, MessageCookie cookie, const CRyvString& recipient, const CRyvString& text,
                       bool unicode)
{
    constexpr char16_t kParagraphSeparator = 0x2029;

    ByteWriter content;
    content.U16(unicode ? kCharsetUcs2 : kCharsetAscii).U16(0);
    if (unicode) {
        // Only the Unicode form replaces the paragraph separator here. The replacement is one unit
        // for one, so the size that CutIntoPieces reckoned with still holds.
        for (const char16_t unit : text)
            content.U16(unit == kParagraphSeparator ? u'\n' : unit);
        content.U16(0);
    } else {
        content.Bytes(text.GetBuffer(CodePage::Cp1251)).U8(0);
    }

    // Fragments have the shape of TLVs: the capabilities that the text needs, then the text.
    const CTlvChain fragments{CTlv::U16(0x0501, 0x0106), CTlv(0x0101, content.Data())};
    const CTlvChain tlvs{CTlv(kFragmentsTlv, fragments.Serialize()), CTlv(kServerAckTlv), CTlv(kStoreOfflineTlv)};
    return Snac(SnacId::OutgoingMessage, requestId,
                MessageStart(cookie, Channel::Plain, recipient).Bytes(tlvs.Serialize()).Data());
}

Packet Channel2Message(uint32_t requestId, MessageCookie cookie, const CRyvString& recipient, const CRyvString& text,
                       bool unicode)
{
    // Without Unicode the trailer is just the 8 bytes of colours, which RelayText reads as code
    // page 1251. With it, 4 bytes of length and the 38 characters of the GUID make 50.
    ByteWriter trailer;
    trailer.U32LE(0).U32LE(kWhite);
    if (unicode)
        trailer.U32LE(kUtf8Format.size()).Bytes(kUtf8Format);
    const std::string bytes = text.GetBuffer(unicode ? CodePage::Utf8 : CodePage::Cp1251);
    return RelayRequest(requestId, cookie, recipient, RelayType::Text, bytes, trailer.Data());
}

MessageForm FormFor(const CRyvString& recipient, const CTlvChain& userInfo, bool online, const CRyvString& text)
{
    // Code page 1251 is for clients that may read nothing else, and only for a text that it holds whole.
    const bool beyond1251 = !platform::Cp1251Holds(text);
    // For a name that is not a number, neither capabilities nor presence matter: it gets Unicode
    // on channel 1.
    if (IsNonNumericScreenName(recipient))
        return {.relay = false, .unicode = true};

    const auto capabilities = CapabilityTable::CollectContactCapabilities(userInfo);
    // A text beyond code page 1251 goes as Unicode even to a client that does not list the
    // capability.
    const bool unicode = beyond1251 || CapabilityTable::HasCapability(capabilities, "caUTF8support");
    const bool relay =
        online && CapabilityTable::HasCapability(capabilities, "caTukRelay") && ContactProtocolVersion(userInfo) > 7;
    return {.relay = relay, .unicode = unicode};
}

Packet MessagePacket(MessageForm form, uint32_t requestId, MessageCookie cookie, const CRyvString& recipient,
                     const CRyvString& text)
{
    return form.relay ? Channel2Message(requestId, cookie, recipient, text, form.unicode)
                      : Channel1Message(requestId, cookie, recipient, text, form.unicode);
}

std::vector<CRyvString> CutIntoPieces(const CRyvString& recipient, const CRyvString& text)
{
    // The overhead is the largest size of an empty message to this recipient among the four forms.
    // The zero ids do not distort it, as they are written at a fixed width.
    size_t overhead = 0;
    for (const bool relay : {false, true}) {
        for (const bool unicode : {false, true}) {
            const MessageForm form{.relay = relay, .unicode = unicode};
            overhead = std::max(overhead, MessagePacket(form, 0, {}, recipient, {}).data.size());
        }
    }
    const size_t room = Packet::kLongestFrame - FlapHeader::kSize - overhead;

    const std::u16string_view units = text;
    std::vector<CRyvString> pieces;
    size_t start = 0;
    // Runs once even for an empty text, which gives the one empty piece. A round moves on as long
    // as `room` holds one character, 4 bytes at most.
    do {
        size_t end = start, used = 0, afterWord = start;
        while (end < units.size()) {
            // If a cut after one unit would split a surrogate pair, both units are taken together.
            const std::u16string_view character = units.substr(end, platform::SplitsPair(units, end + 1) ? 2 : 1);
            used += LargestSize(character);
            if (used > room)
                break;
            end += character.size();
            if (EndsAWord(character[0]))
                afterWord = end;
        }
        // A rest that fits whole is not cut at a word. Otherwise, if 100 units fit, a last space
        // that ends at 60 moves the cut there, while one that ends at 40 leaves it at 100.
        if (end < units.size() && afterWord - start > (end - start) / 2)
            end = afterWord;
        pieces.emplace_back(units.substr(start, end - start));
        start = end;
    } while (start < units.size());
    return pieces;
}

std::optional<MessagingError> MessagingError::Unpack(ByteReader in)
{
    constexpr uint16_t kSubErrorTlv = 0x0008;

    MessagingError error{in.U16()};
    if (!in.Ok())
        return std::nullopt;
    error.subError = ByteReader(TlvValue(ParseTlvs(in.Rest()), kSubErrorTlv)).U16();
    return error;
}

std::optional<TextId> MessagingError::GetText() const
{
    static constexpr std::pair<uint16_t, TextId> kTexts[] = {
        {0x0002, TextId::SentTooFastForServer},
        {0x0003, TextId::SentTooFastForClient},
        {kRecipientNotLoggedOn, TextId::RecipientNotLoggedOn},
        {0x0005, TextId::ServiceUnavailable},
        {0x0009, TextId::NotSupportedByClient},
        {0x000A, TextId::RefusedByClient},
        {0x000E, TextId::MessageUnreadable},
        {0x0010, TextId::OwnListsBlockRecipient},
        {0x0011, TextId::TooHeavilyWarned},
        {0x0012, TextId::RecipientTooHeavilyWarned},
        {0x0013, TextId::RecipientUnavailable},
    };
    // Must come before the table, which would answer the same code with the plain text for a
    // recipient who is not logged on.
    if (code == kRecipientNotLoggedOn && subError == kOfflineStoreFull)
        return TextId::OfflineStoreFull;
    const auto found = std::ranges::find(kTexts, code, &std::pair<uint16_t, TextId>::first);
    return found == std::end(kTexts) ? std::nullopt : std::optional(found->second);
}

Packet MessageAck(const IncomingMessagePacket& message)
{
    // Has no text of its own. ClientResponsePacket::Unpack at the other end would take it for an
    // acknowledgement by its lack of XML.
    return RelayResponse(message, RelayType::Text, ByteWriter().U32(0).U32(kWhite).Data());
}

Packet XtrazRequest(MessageCookie cookie, const CRyvString& recipient, const CRyvString& ownName, int xStatus)
{
    // The query travels in the trailer with an empty message, which is where ReadRelayMessage
    // looks for it.
    return RelayRequest(std::nullopt, cookie, recipient, RelayType::Plugin, {}, xtraz::Query(xStatus, ownName));
}

Packet XtrazResponse(const IncomingMessagePacket& request, const CRyvString& ownName, int xStatus,
                     const XStatusTexts& texts)
{
    return RelayResponse(request, RelayType::Plugin, xtraz::Answer(xStatus, ownName, texts));
}

} // namespace tuk
