/*
 * Builds the requests of the meta family and unpacks its replies. Requests pass through
 * MetaRequest, which adds the owner, type and ids; those to the directory first get their subtype
 * from DirectoryRequest. Replies are peeled in the opposite order: MetaReplyPacket takes off the
 * outer layer, then OfflineMessageRecord reads a stored message from it, or MetaDataReply takes
 * off the subtype and result and SearchResultRecord reads a user. The unpackers read straight
 * through and test the reader at the end, so a reply cut short gives nothing.
 */
#include "protos/tuk/wire/meta.h"

#include "platform/cp1251.h"
#include "protos/tuk/wire/fields.h"

namespace tuk {
namespace {

constexpr uint16_t kMetaTlv = 0x0001;

Packet MetaRequest(const MetaAddress& address, MetaType type, ByteSpan data = {})
{
    ByteWriter chunk;
    chunk.U32LE(address.owner).U16LE(static_cast<uint16_t>(type)).U16LE(address.requestId).Bytes(data);
    // The chunk's own length comes before it inside the TLV and does not count itself. A request
    // without data has a chunk of 4 + 2 + 2 = 8 bytes, so the TLV's value is 10.
    const CTlvChain tlvs{CTlv(kMetaTlv, ByteWriter().U16LE(chunk.Size()).Bytes(chunk.Data()).Data())};
    return Snac(SnacId::MetaRequest, address.snacRequestId, tlvs.Serialize());
}

Packet DirectoryRequest(const MetaAddress& address, MetaSubtype subtype, ByteSpan data)
{
    return MetaRequest(address, MetaType::Request,
                       ByteWriter().U16LE(static_cast<uint16_t>(subtype)).Bytes(data).Data());
}

// The byte order must be named here: the TLVs inside the chunk are little-endian, while the one
// around it is serialized without that argument.
Packet DirectoryRequest(const MetaAddress& address, MetaSubtype subtype, const CTlvChain& tlvs)
{
    return DirectoryRequest(address, subtype, tlvs.Serialize(CTlvChain::ByteOrder::LittleEndian));
}

// Asking for Cp1251 is only a preference: a text that the code page cannot hold goes in UTF-8 all
// the same.
Bytes TermText(const CRyvString& text, TermForm form)
{
    const bool inCp1251 = form == TermForm::Cp1251 && platform::Cp1251Holds(text);
    return CountedMetaText(AsBytes(text.GetBuffer(inCp1251 ? CodePage::Cp1251 : CodePage::Utf8)));
}

// "All ones" depends on the width of the code: 255 is no choice in a uint8_t but is one in a
// uint16_t, where 65535 takes its place.
template <class Code>
bool IsChosen(Code code)
{
    return code != 0 && code != static_cast<Code>(-1);
}

} // namespace

std::optional<MetaReplyPacket> MetaReplyPacket::Unpack(ByteReader in)
{
    if (in.U16() != kMetaTlv)
        return std::nullopt;
    in.Skip(8); // the lengths of the TLV and of the chunk, which both run to the frame's end; our own number
    // The braces fix the order of the reads; as arguments in parentheses they could run in any
    // order.
    const MetaReplyPacket reply{MetaType{in.U16LE()}, in.U16LE(), in.Rest()};
    return in.Ok() ? std::optional(reply) : std::nullopt;
}

std::optional<MetaDataReply> MetaDataReply::Unpack(const MetaReplyPacket& reply)
{
    ByteReader in(reply.data);
    const MetaDataReply data{MetaSubtype{in.U16LE()}, in.U8(), in.Rest()};
    return in.Ok() ? std::optional(data) : std::nullopt;
}

std::optional<OfflineMessageRecord> OfflineMessageRecord::Unpack(const MetaReplyPacket& reply)
{
    ByteReader in(reply.data);
    OfflineMessageRecord message;
    message.sender = in.U32LE();
    const uint16_t year = in.U16LE();
    const uint8_t month = in.U8(), day = in.U8(), hour = in.U8(), minute = in.U8();
    // A date out of range only leaves sentAt unset; the message itself is still returned.
    if (year >= 1970 && month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour < 24 && minute < 60)
        message.sentAt = CRyvTime::FromUtc(year, month, day, hour, minute);
    in.Skip(2); // type, flags
    message.text = ReadMetaText(in);
    return in.Ok() ? std::optional(message) : std::nullopt;
}

std::optional<SearchResultRecord> SearchResultRecord::Unpack(const MetaDataReply& reply)
{
    ByteReader in(reply.fields);
    SearchResultRecord user;
    in.Skip(2); // length
    user.number = in.U32LE();
    user.nick = ReadMetaText(in);
    user.firstName = ReadMetaText(in);
    user.lastName = ReadMetaText(in);
    user.email = ReadMetaText(in);
    in.Skip(1); // authorization flag
    user.status = in.U16LE();
    user.gender = in.U8();
    user.age = in.U16LE();
    // Three things make a result: the server reports success, the record is whole, and the user's
    // number is not 0.
    return reply.IsSuccess() && in.Ok() && user.number != 0 ? std::optional(user) : std::nullopt;
}

Packet OfflineMessagesRequest(uint32_t owner)
{
    // Both ids are constants, so they do not tell one such request from another.
    return MetaRequest({owner, 41, 0x00010002}, MetaType::OfflineMessagesRequest);
}

Packet DeleteOfflineMessagesRequest(uint32_t owner, uint16_t requestId)
{
    return MetaRequest({owner, requestId, 0x00020002}, MetaType::DeleteOfflineMessages);
}

Packet MetaValueRequest(const MetaAddress& address, uint32_t number)
{
    // The number goes bare after the subtype, while MetaSearchByNumber wraps it in a TLV.
    return DirectoryRequest(address, MetaSubtype::FullInfoRequest, ByteWriter().U32LE(number).Data());
}

Packet MetaTlvRequest(const MetaAddress& address, const CTlvChain& details)
{
    return DirectoryRequest(address, MetaSubtype::SaveDetails, details);
}

Packet MetaSearchByNumber(const MetaAddress& address, uint32_t number)
{
    const CTlvChain tlvs{CTlv(meta_tlv::kNumber, ByteWriter().U32LE(number).Data())};
    return DirectoryRequest(address, MetaSubtype::SearchByNumber, tlvs);
}

Packet MetaSearchByEmail(const MetaAddress& address, const CRyvString& email, TermForm form)
{
    return DirectoryRequest(address, MetaSubtype::SearchByEmail,
                            CTlvChain{CTlv(meta_tlv::kEmail, TermText(email, form))});
}

Packet MetaSearchByDetails(const MetaAddress& address, const SearchRequest& criteria, TermForm form)
{
    CTlvChain tlvs;
    // `value` is worked out before the call even if the criterion is then left out, so building it
    // must be harmless for an unset field.
    const auto add = [&](uint16_t type, bool chosen, ByteSpan value) {
        if (chosen)
            tlvs.Add(CTlv(type, value));
    };
    const auto addText = [&](uint16_t type, const CRyvString& text) {
        add(type, !text.IsEmpty(), TermText(text, form));
    };
    // Generic so that IsChosen sees the field's own width. Widened first, a language of 0xFF would
    // become 0x00FF and pass as a choice.
    const auto addWord = [&](uint16_t type, auto code) { add(type, IsChosen(code), ByteWriter().U16LE(code).Data()); };

    addText(meta_tlv::kNick, criteria.nick);
    addText(meta_tlv::kFirstName, criteria.firstName);
    addText(meta_tlv::kLastName, criteria.lastName);
    addText(meta_tlv::kEmail, criteria.email);
    addWord(meta_tlv::kLanguage, criteria.language);
    add(meta_tlv::kGender, criteria.gender != 0, Bytes{criteria.gender});
    // The lower bound decides for both: without it, maxAge is not sent. Ages 18 to 25 give the
    // bytes 12 00 19 00.
    add(meta_tlv::kAgeRange, criteria.minAge != 0, ByteWriter().U16LE(criteria.minAge).U16LE(criteria.maxAge).Data());
    add(meta_tlv::kMaritalStatus, IsChosen(criteria.maritalStatus), Bytes{criteria.maritalStatus});
    addWord(meta_tlv::kCountry, criteria.country);
    addText(meta_tlv::kCity, criteria.city);
    addWord(meta_tlv::kOccupation, criteria.occupation);
    // Keywords go only together with a chosen interest; on their own they are left out.
    add(meta_tlv::kInterests, IsChosen(criteria.interests),
        ByteWriter().U16LE(criteria.interests).Bytes(TermText(criteria.keywords, form)).Data());
    // Sent in each search, with 0 when users who are offline are wanted too.
    tlvs.Add(CTlv::U8(meta_tlv::kOnlineOnly, criteria.onlineOnly));
    return DirectoryRequest(address, MetaSubtype::SearchByDetails, tlvs);
}

} // namespace tuk
