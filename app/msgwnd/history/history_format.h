#pragma once

#include <array>
#include <optional>
#include <string>

#include "app/msgwnd/history/history_file.h"
#include "common/bytes.h"

// The bytes of a history file: a header, two counted strings, and the records. All numbers are big-endian.
namespace rhf {

inline constexpr uint8_t kVersion = 1;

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

// The size of the whole record that starts with this head.
uint64_t RecordSize(ByteSpan head);
// Whether these bytes are one record: its tag, and a body whose entries fill it exactly. Its contents may still be
// missing.
bool IsWholeRecord(ByteSpan bytes);
// Nothing when the time, the direction or the text is missing.
std::optional<RhfRecord> ParseRecord(ByteSpan bytes);
Bytes SerializeRecord(uint32_t messageId, const RhfRecord& record);
// The record as this program writes it, under another id, with its time, direction and text as they were stored.
// Nothing when ParseRecord would give nothing.
std::optional<Bytes> RenumberRecord(ByteSpan bytes, uint32_t messageId);

// As many whole characters of the text as fit in that many bytes.
std::string Utf8Prefix(const CRyvString& text, size_t size);

} // namespace rhf
