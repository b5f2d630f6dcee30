#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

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

// What the middle byte of a record's flags says of it. Files written before it said anything hold 0 there.
enum RecordMark : uint8_t {
    kNoticeMark = 0x01, // a notice of ours on a message that we sent
    kGoesOnMark = 0x02, // it goes on with the text of the record before it
};

// One message, as it is stored: a message too long for one record takes several, each cut between characters, of
// which all but the first go on from the one before.
struct RhfRecord {
    // The tag and the length of the body.
    static constexpr size_t kHeadSize = 6;
    // What the texts of one record of ours hold together.
    static constexpr size_t kMostText = 0xFFFF;
    // Of a record that this program writes: its id, time, flags and link, and two texts.
    static constexpr size_t kLongestOwn = kHeadSize + 4 + 4 + 4 + 4 + 4 + 3 + 4 + 8 + 4 + 4 + kMostText;

    MessageDirection direction = MessageDirection::Received;
    CRyvTime time;
    CRyvString text;
    // A notice is stored as the line that the chat shows: what happened, in `text`, and which message, in `detail`.
    bool notice = false;
    CRyvString detail;
    std::optional<HistoryMessageRef> names;
    // As read: the ids of the message's first and last record, and whether it went on from a record not read with it.
    uint32_t id = 0;
    uint32_t lastId = 0;
    bool goesOn = false;
};

// Adds a record to the message before it where it goes on from it, and tells whether it did; else the record begins
// a message of its own. This alone decides how records join, for every reader and for a file begun again after damage,
// so that a file reads as the same lines before and after.
bool GoOn(RhfRecord& message, const RhfRecord& record);
// Whether a notice can name the message, by the number of its first record: one that the user sent. The readers and a
// file begun again ask this alike, so that a notice marks the same message in both.
inline bool NoticeCanName(const RhfRecord& message)
{
    return !message.notice && message.direction == MessageDirection::Sent && message.id != 0;
}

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

// One record, with the message's part that it holds. Nothing when the time, the direction or the text is missing.
std::optional<RhfRecord> ParseRecord(ByteSpan bytes);
// The records of the message, the first under that id and the others under the ids after it. The first goes on from
// the record before it where `record.goesOn` says so.
std::vector<Bytes> SerializeMessage(uint32_t firstId, const RhfRecord& record);
// The same records, end to end.
Bytes SerializeRecord(uint32_t firstId, const RhfRecord& record);

// A record's fields as they are stored, so that a record can be written again under another id with its texts as they
// were, whether they are UTF-8 or not.
struct StoredFields {
    uint32_t id = 0;
    uint32_t time = 0;
    uint8_t direction = 0;
    uint8_t marks = 0;
    ByteSpan text;
    std::optional<ByteSpan> detail;
    std::optional<HistoryMessageRef> names;
};
// Nothing when ParseRecord would give nothing.
std::optional<StoredFields> ReadFields(ByteSpan bytes);
Bytes SerializeFields(const StoredFields& fields);

// As many whole characters of the text as fit in that many bytes.
std::string Utf8Prefix(const CRyvString& text, size_t size);

} // namespace rhf
