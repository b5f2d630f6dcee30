/*
 * Translates between the bytes of a history file and its header and records, working on memory
 * alone. Writing goes from SerializeMessage, which splits a long message over several records with
 * consecutive ids, to SerializeFields, which lays out each one. Reading goes from ReadFields,
 * which picks out the raw entries, to ParseRecord, which gives them meaning, and GoOn joins the
 * pieces again by those ids. What one side writes, the other must read in the same layout.
 */
#include "app/msgwnd/history/history_format.h"

#include <algorithm>

#include "sdk/tlv.h"

namespace rhf {
namespace {

constexpr std::string_view kMagic = "RHF";

// These numbers are stored in the files, so an existing one must keep its value.
enum Field : uint16_t {
    kIdField = 1,
    kTimeField = 2,
    kFlagsField = 3,
    kTextField = 4,
    kDetailField = 5,
    kNamesField = 6
};

} // namespace

// Only takes the fields apart: the magic is passed over without being compared, so the result does
// not tell whether the bytes are a history file.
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
    // The order must match ParseHeader. The reserved fields are written as they were read, so
    // rewriting a header keeps them.
    out.Bytes(kMagic).U8(header.version).U32(header.recordsSize).Bytes(header.reserved);
    out.U32(header.messageCount).U32(header.lastMessageId).U16(header.reservedWord);
    return out.Take();
}

Bytes SerializeString(const CRyvString& text)
{
    // The stored length counts the closing zero: "abc" is written with length 4. Hence the text
    // may take 65534 bytes at most, for the length to fit in 16 bits.
    const std::string bytes = Utf8Prefix(text, UINT16_MAX - 1);
    return ByteWriter().U16(bytes.size() + 1).Bytes(bytes).U8(0).Take();
}

bool IsWholeRecord(ByteSpan bytes)
{
    ByteReader in(bytes);
    const uint16_t tag = in.U16();
    const uint32_t bodySize = in.U32();
    // The span must hold exactly one record, as bytes left over behind the body fail here too.
    if (tag != kMessageTag || !in.Ok() || bodySize != in.Remaining())
        return false;
    // Each entry is a type, a size and that many bytes. In a body of 7 bytes, an entry of size 3
    // ends exactly at the end (2 + 2 + 3), while size 4 would run past it and make the result
    // false.
    while (in.Ok() && !in.AtEnd()) {
        in.Skip(sizeof(uint16_t));
        in.Skip(in.U16());
    }
    return in.Ok();
}

namespace {

// The text's bytes from `from` on, as many whole characters as fit in `room`.
ByteSpan Utf8Piece(std::string_view bytes, size_t from, size_t room)
{
    // The byte tested is the first one left out. For "aé", bytes 61 C3 A9, and a room of 2, that
    // is A9, the middle of a character, so the piece shrinks to "a". The result points into
    // `bytes` and must not outlive it.
    size_t size = std::min(room, bytes.size() - from);
    if (from + size < bytes.size()) {
        while (size > 0 && (bytes[from + size] & 0xC0) == 0x80)
            --size;
    }
    return AsBytes(bytes.substr(from, size));
}

} // namespace

std::optional<StoredFields> ReadFields(ByteSpan record)
{
    ByteReader in(record);
    in.Skip(RhfRecord::kHeadSize);
    std::optional<ByteSpan> id, time, flags, text, detail, names;
    while (!in.AtEnd()) {
        const uint16_t type = in.U16();
        const ByteSpan value = in.Bytes(in.U16());
        std::optional<ByteSpan>* field = type == kIdField       ? &id
                                         : type == kTimeField   ? &time
                                         : type == kFlagsField  ? &flags
                                         : type == kTextField   ? &text
                                         : type == kDetailField ? &detail
                                         : type == kNamesField  ? &names
                                                                : nullptr;
        // The first entry of a type counts, and later ones and unknown types are skipped.
        if (in.Ok() && field && !*field)
            *field = value;
    }
    // A record is of no use without its time, flags and text; the other entries may be missing or
    // too short and then keep their defaults. The spans returned point into `record`.
    if (!time || time->size() < sizeof(uint32_t) || !flags || flags->empty() || !text)
        return std::nullopt;

    StoredFields fields{.time = ByteReader(*time).U32(), .direction = flags->front(), .text = *text, .detail = detail};
    if (id && id->size() >= sizeof(uint32_t))
        fields.id = ByteReader(*id).U32();
    if (flags->size() >= 2)
        fields.marks = (*flags)[1];
    if (names && names->size() >= 2 * sizeof(uint32_t)) {
        ByteReader in(*names);
        const uint32_t namedId = in.U32();
        fields.names = HistoryMessageRef{namedId, CRyvTime(in.U32())};
    }
    return fields;
}

Bytes SerializeFields(const StoredFields& fields)
{
    // ReadFields takes the direction from the first byte and the marks from the second, and does
    // not look at the third.
    const uint8_t flags[] = {fields.direction, fields.marks, 1};
    CTlvChain entries{CTlv::U32(kIdField, fields.id), CTlv::U32(kTimeField, fields.time), CTlv(kFlagsField, flags)};
    if (fields.names) {
        entries.Add(CTlv(kNamesField, ByteWriter().U32(fields.names->id).U32(fields.names->time.GetUnixTime()).Data()));
    }
    entries.Add(CTlv(kTextField, fields.text));
    if (fields.detail)
        entries.Add(CTlv(kDetailField, *fields.detail));
    // The size covers the entries alone, without the tag and the size itself, which is what
    // IsWholeRecord compares.
    return ByteWriter().U16(kMessageTag).U32(entries.GetSize()).Bytes(entries.Serialize()).Take();
}

std::optional<RhfRecord> ParseRecord(ByteSpan bytes)
{
    const std::optional<StoredFields> fields = ReadFields(bytes);
    if (!fields)
        return std::nullopt;
    // Any stored value other than Sent is read as Received. Detail and names are dropped unless
    // the record is marked as a notice.
    const bool sent = MessageDirection{fields->direction} == MessageDirection::Sent;
    const bool notice = (fields->marks & kNoticeMark) != 0;
    return RhfRecord{.direction = sent ? MessageDirection::Sent : MessageDirection::Received,
                     .time = CRyvTime(fields->time),
                     .text = CRyvString::FromUtf8(fields->text),
                     .notice = notice,
                     .detail = notice && fields->detail ? CRyvString::FromUtf8(*fields->detail) : CRyvString(),
                     .names = notice ? fields->names : std::nullopt,
                     .id = fields->id,
                     .lastId = fields->id,
                     .goesOn = (fields->marks & kGoesOnMark) != 0};
}

// A record that was not written right behind the one before it, as where damage took that one, is a message of its
// own.
bool GoOn(RhfRecord& message, const RhfRecord& record)
{
    // A message made of records 7 and 8 takes 9 if that is marked as going on, but not 10. An id
    // of 0 never joins, which also covers lastId + 1 wrapping round. message.id stays at 7, the id
    // by which a notice names it.
    if (!record.goesOn || record.id == 0 || message.lastId == 0 || record.id != message.lastId + 1 ||
        record.direction != message.direction || record.notice != message.notice)
        return false;
    message.text += record.text;
    message.detail += record.detail;
    message.lastId = record.id;
    return true;
}

std::vector<Bytes> SerializeMessage(uint32_t firstId, const RhfRecord& record)
{
    const std::string text = record.text.ToUtf8();
    const std::string detail = record.detail.ToUtf8();
    std::vector<Bytes> records;
    size_t textAt = 0, detailAt = 0;
    // Runs at least once, so an empty text still gives a record. With firstId 20, a text that
    // needs three records gets ids 20, 21 and 22, the last two marked as going on.
    do {
        StoredFields fields{.id = firstId + static_cast<uint32_t>(records.size()),
                            .time = record.time.GetUnixTime(),
                            .direction = static_cast<uint8_t>(record.direction)};
        fields.marks = (record.notice ? kNoticeMark : 0) | (records.empty() && !record.goesOn ? 0 : kGoesOnMark);
        fields.text = Utf8Piece(text, textAt, RhfRecord::kMostText);
        textAt += fields.text.size();
        if (record.notice) {
            // The detail gets only the room that the text leaves, so it starts in the record where
            // the text ends, or in the next one if that is full.
            fields.detail = Utf8Piece(detail, detailAt, RhfRecord::kMostText - fields.text.size());
            detailAt += fields.detail->size();
            if (records.empty())
                fields.names = record.names;
        }
        records.push_back(SerializeFields(fields));
    } while (textAt < text.size() || (record.notice && detailAt < detail.size()));
    return records;
}

Bytes SerializeRecord(uint32_t firstId, const RhfRecord& record)
{
    ByteWriter out;
    for (const Bytes& bytes : SerializeMessage(firstId, record))
        out.Bytes(bytes);
    return out.Take();
}

std::string Utf8Prefix(const CRyvString& text, size_t size)
{
    std::string bytes = text.ToUtf8();
    // The longer text makes sure that bytes[size] exists. Cutting "abcdé" to 5 bytes would split
    // the last character, so 4 are kept.
    if (bytes.size() > size) {
        while (size > 0 && (bytes[size] & 0xC0) == 0x80)
            --size;
        bytes.resize(size);
    }
    return bytes;
}

} // namespace rhf
