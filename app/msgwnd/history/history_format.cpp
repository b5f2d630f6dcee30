#include "app/msgwnd/history/history_format.h"

#include <algorithm>

#include "sdk/tlv.h"

namespace rhf {
namespace {

constexpr std::string_view kMagic = "RHF";
constexpr uint16_t kMessageTag = 1;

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

uint64_t RecordSize(ByteSpan head)
{
    ByteReader in(head);
    in.Skip(sizeof kMessageTag);
    return RhfRecord::kHeadSize + uint64_t{in.U32()};
}

std::optional<RhfRecord> ParseRecord(ByteSpan bytes)
{
    ByteReader in(bytes);
    in.Skip(RhfRecord::kHeadSize);
    CTlvChain fields;
    fields.Parse(in.Rest());

    const CTlv* time = fields.Find(kTimeField);
    const CTlv* flags = fields.Find(kFlagsField);
    const CTlv* text = fields.Find(kTextField);
    if (!time || time->Value().size() < sizeof(uint32_t) || !flags || flags->Value().empty() || !text)
        return std::nullopt;
    const bool sent = MessageDirection{flags->Reader().U8()} == MessageDirection::Sent;
    return RhfRecord{sent ? MessageDirection::Sent : MessageDirection::Received, CRyvTime(time->Reader().U32()),
                     CRyvString::FromUtf8(text->Value())};
}

Bytes SerializeRecord(uint32_t messageId, const RhfRecord& record)
{
    const uint8_t flags[] = {static_cast<uint8_t>(record.direction), 0, 1};
    const CTlvChain fields{CTlv::U32(kIdField, messageId), CTlv::U32(kTimeField, record.time.GetUnixTime()),
                           CTlv(kFlagsField, flags), CTlv(kTextField, Utf8Prefix(record.text, CTlv::kLongestValue))};
    return ByteWriter().U16(kMessageTag).U32(fields.GetSize()).Bytes(fields.Serialize()).Take();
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
