#pragma once

#include <array>
#include <optional>
#include <string>

#include "app/msgwnd/history/history_file.h"
#include "common/bytes.h"

// The bytes of a history file: a header, two counted strings, and the records. All numbers are big-endian.
namespace rhf {

inline constexpr uint8_t kVersion = 1;
inline constexpr uint16_t kMessageTag = 1;

struct RhfHeader {
    static constexpr size_t kSize = 44;

    uint8_t version = kVersion;
    uint32_t recordsSize = 0;
    std::array<uint8_t, 26> reserved{};
    uint32_t messageCount = 0;
    uint32_t lastMessageId = 0;
    uint16_t reservedWord = 1;
};

struct RhfRecord {
    // The tag and the length of the body.
    static constexpr size_t kHeadSize = 6;
    // Of a record that this program writes: four entries, the text's at most 65,535 bytes.
    static constexpr size_t kLongestOwn = kHeadSize + 4 * 4 + 4 + 4 + 3 + 0xFFFF;

    MessageDirection direction = MessageDirection::Received;
    CRyvTime time;
    CRyvString text;
};

RhfHeader ParseHeader(ByteSpan bytes);
Bytes SerializeHeader(const RhfHeader& header);
Bytes SerializeString(const CRyvString& text);

// What the head of a record tells of it: its size, and whether this program could have written one so long. Nothing
// when the bytes do not begin with a record's tag, or its length reaches beyond `room` bytes from its start.
struct RecordHead {
    uint64_t size = 0;
    bool ours = false; // no longer than any record that this program writes
};

inline std::optional<RecordHead> ReadRecordHead(ByteSpan bytes, uint64_t room)
{
    if (bytes.size() < RhfRecord::kHeadSize || bytes[0] != 0 || bytes[1] != kMessageTag)
        return std::nullopt;
    ByteReader in(bytes.subspan(sizeof kMessageTag));
    const uint64_t size = RhfRecord::kHeadSize + uint64_t{in.U32()};
    if (size > room)
        return std::nullopt;
    return RecordHead{size, size <= RhfRecord::kLongestOwn};
}

// Whether these bytes are one record: its tag, and a body whose entries fill it exactly. Its contents may still be
// missing.
bool IsWholeRecord(ByteSpan bytes);

// The size of the record of ours that these bytes begin with: whole, and no longer than any that this program writes.
// It is asked of many offsets near the end of a file, and most are turned away at once.
inline std::optional<size_t> OwnRecordSize(ByteSpan bytes)
{
    const std::optional<RecordHead> head = ReadRecordHead(bytes, bytes.size());
    if (!head || !head->ours || !IsWholeRecord(bytes.first(head->size)))
        return std::nullopt;
    return head->size;
}

// Nothing when the time, the direction or the text is missing.
std::optional<RhfRecord> ParseRecord(ByteSpan bytes);
Bytes SerializeRecord(uint32_t messageId, const RhfRecord& record);
// The record as this program writes it, under another id, with its time, direction and text as they were stored.
// Nothing when ParseRecord would give nothing.
std::optional<Bytes> RenumberRecord(ByteSpan bytes, uint32_t messageId);

// As many whole characters of the text as fit in that many bytes.
std::string Utf8Prefix(const CRyvString& text, size_t size);

} // namespace rhf
