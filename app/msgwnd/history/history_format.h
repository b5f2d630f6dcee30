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

    MessageDirection direction = MessageDirection::Received;
    CRyvTime time;
    CRyvString text;
};

RhfHeader ParseHeader(ByteSpan bytes);
Bytes SerializeHeader(const RhfHeader& header);
Bytes SerializeString(const CRyvString& text);

// The size of the whole record that starts with this head.
uint64_t RecordSize(ByteSpan head);
// Nothing when the time, the direction or the text is missing.
std::optional<RhfRecord> ParseRecord(ByteSpan bytes);
Bytes SerializeRecord(uint32_t messageId, const RhfRecord& record);

// As many whole characters of the text as fit in that many bytes.
std::string Utf8Prefix(const CRyvString& text, size_t size);

} // namespace rhf
