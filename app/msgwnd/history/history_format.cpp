#include "app/msgwnd/history/history_format.h"

#include <algorithm>

#include "sdk/tlv.h"

namespace rhf {
namespace {

constexpr std::string_view kMagic = "RHF";

enum Field : uint16_t { kIdField = 1, kTimeField = 2, kFlagsField = 3, kTextField = 4 };

} // namespace

RhfHeader ParseHeader(ByteSpan bytes)
{
    ByteReader in(bytes);
    RhfHeader header;
    in.Skip(kMagic.size());
    header.version = in.U8();
    header.recordsSize = in.U32();
    std::ranges::copy(in.Bytes(header.reserved.size()), header.reserved.begin());
    header.messageCount = in.U32();
    header.lastMessageId = in.U32();
    header.reservedWord = in.U16();
    return header;
}

Bytes SerializeHeader(const RhfHeader& header)
{
    ByteWriter out;
    out.Bytes(kMagic).U8(header.version).U32(header.recordsSize).Bytes(header.reserved);
    out.U32(header.messageCount).U32(header.lastMessageId).U16(header.reservedWord);
    return out.Take();
}

Bytes SerializeString(const CRyvString& text)
{
    const std::string bytes = Utf8Prefix(text, UINT16_MAX - 1);
    return ByteWriter().U16(bytes.size() + 1).Bytes(bytes).U8(0).Take();
}

bool IsWholeRecord(ByteSpan bytes)
{
    ByteReader in(bytes);
    const uint16_t tag = in.U16();
    const uint32_t bodySize = in.U32();
    if (tag != kMessageTag || !in.Ok() || bodySize != in.Remaining())
        return false;
    while (in.Ok() && !in.AtEnd()) {
        in.Skip(sizeof(uint16_t));
        in.Skip(in.U16());
    }
    return in.Ok();
}

namespace {

// What a reader takes from a record's entries: the first of each type.
struct StoredFields {
    uint32_t time = 0;
    uint8_t direction = 0;
    ByteSpan text;
};

std::optional<StoredFields> FindFields(ByteSpan record)
{
    ByteReader in(record);
    in.Skip(RhfRecord::kHeadSize);
    std::optional<ByteSpan> time, flags, text;
    while (!in.AtEnd()) {
        const uint16_t type = in.U16();
        const ByteSpan value = in.Bytes(in.U16());
        std::optional<ByteSpan>* field = type == kTimeField    ? &time
                                         : type == kFlagsField ? &flags
                                         : type == kTextField  ? &text
                                                               : nullptr;
        if (in.Ok() && field && !*field)
            *field = value;
    }
    if (!time || time->size() < sizeof(uint32_t) || !flags || flags->empty() || !text)
        return std::nullopt;
    return StoredFields{ByteReader(*time).U32(), flags->front(), *text};
}

Bytes SerializeFields(uint32_t messageId, uint32_t time, uint8_t direction, ByteSpan text)
{
    const uint8_t flags[] = {direction, 0, 1};
    const CTlvChain fields{CTlv::U32(kIdField, messageId), CTlv::U32(kTimeField, time), CTlv(kFlagsField, flags),
                           CTlv(kTextField, text)};
    return ByteWriter().U16(kMessageTag).U32(fields.GetSize()).Bytes(fields.Serialize()).Take();
}

} // namespace

std::optional<RhfRecord> ParseRecord(ByteSpan bytes)
{
    const std::optional<StoredFields> fields = FindFields(bytes);
    if (!fields)
        return std::nullopt;
    const bool sent = MessageDirection{fields->direction} == MessageDirection::Sent;
    return RhfRecord{sent ? MessageDirection::Sent : MessageDirection::Received, CRyvTime(fields->time),
                     CRyvString::FromUtf8(fields->text)};
}

std::optional<Bytes> RenumberRecord(ByteSpan bytes, uint32_t messageId)
{
    const std::optional<StoredFields> fields = FindFields(bytes);
    if (!fields)
        return std::nullopt;
    return SerializeFields(messageId, fields->time, fields->direction, fields->text);
}

Bytes SerializeRecord(uint32_t messageId, const RhfRecord& record)
{
    return SerializeFields(messageId, record.time.GetUnixTime(), static_cast<uint8_t>(record.direction),
                           AsBytes(Utf8Prefix(record.text, CTlv::kLongestValue)));
}

std::string Utf8Prefix(const CRyvString& text, size_t size)
{
    std::string bytes = text.ToUtf8();
    if (bytes.size() > size) {
        while (size > 0 && (bytes[size] & 0xC0) == 0x80)
            --size;
        bytes.resize(size);
    }
    return bytes;
}

} // namespace rhf
