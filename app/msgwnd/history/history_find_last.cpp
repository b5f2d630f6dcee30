#include "app/msgwnd/history/history_open.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <ranges>

namespace rhf {
namespace {

// Byte k of the number is the byte at `at + k`.
uint64_t EightBytesAt(ByteSpan bytes, size_t at)
{
    uint64_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    if constexpr (std::endian::native == std::endian::big)
        value = __builtin_bswap64(value);
    return value;
}

// The top bit of each byte that is 0. No byte carries into the next, so none is taken for 0 that is not.
uint64_t ZeroBytes(uint64_t value)
{
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
    return ~(((value & kLow7) + kLow7) | value | kLow7);
}

// Whether a record of our size could begin here: its tag stands here, and the bytes have room for its length.
bool MayBeginRecord(ByteSpan bytes, size_t at)
{
    if (bytes[at] != 0 || bytes[at + 1] != kMessageTag)
        return false;
    const uint64_t size = RecordSize(bytes.subspan(at, RhfRecord::kHeadSize));
    return size <= RhfRecord::kLongestOwn && size <= bytes.size() - at;
}

// The last offset from `from` down to `lowest` where a record could begin, or else `lowest`. Most offsets hold no
// tag, so eight are looked at a time.
size_t LastRecordAt(ByteSpan bytes, size_t from, size_t lowest)
{
    if (bytes.size() < RhfRecord::kHeadSize)
        return lowest;
    size_t at = std::max(lowest, std::min(from, bytes.size() - RhfRecord::kHeadSize));
    constexpr uint64_t kOnes = 0x0101010101010101;
    for (; at >= lowest + 8; at -= 8) {
        const size_t first = at - 7;
        uint64_t tags = ZeroBytes(EightBytesAt(bytes, first)) & ZeroBytes(EightBytesAt(bytes, first + 1) ^ kOnes);
        while (tags != 0) {
            const int byte = (63 - std::countl_zero(tags)) / 8;
            if (MayBeginRecord(bytes, first + byte))
                return first + byte;
            tags &= ~(uint64_t{0x80} << (8 * byte));
        }
    }
    while (at > lowest && !MayBeginRecord(bytes, at))
        --at;
    return at;
}

} // namespace

// The file is read from its end, a piece at a time, each piece in front of the last. Every offset is looked at once,
// the last first, for a record that begins there: the records found must follow one another up to the end, or the
// bytes leave doubt where a record starts.
Tail OpenHistory::FindLast(size_t count)
{
    Tail tail{.from = m_size};
    const uint64_t end = CountedEnd();
    if (m_headerResult != HistoryResult::Done || end != m_size || m_namesLeadNowhere)
        return tail;
    constexpr uint64_t kLongest = RhfRecord::kLongestOwn;

    // Enough for the last lines of a chat, behind the room that a record may need.
    constexpr uint64_t kFirstPiece = kLongest + 16 * 1024;
    // What the last lines can take of a file that this program wrote, where every record gives one.
    const uint64_t room = count < (UINT64_MAX - kFirstPiece) / kLongest ? kFirstPiece + count * kLongest : UINT64_MAX;
    // From the end every byte is looked at, and from the front only the heads of records and of their entries: the
    // two cost about the same where records take this many bytes.
    constexpr uint64_t kEvenRecordSize = 32;

    uint64_t chain = end; // where the records found begin
    uint64_t records = 0;
    size_t sure = 0; // of the last records, those that no record from before tail.from can hide
    bool leave = false;
    // With the bytes that records from a piece may reach into, a piece takes no more memory than the walk's.
    constexpr uint64_t kLargestPiece = kReadAhead - kLongest;
    for (uint64_t piece = kFirstPiece; !leave && tail.from > m_recordsStart;
         piece = std::min(2 * piece, kLargestPiece)) {
        // Beyond that room the file is not as we write it, and the walk from the front reads the rest for less,
        // unless its records are short.
        if (end - tail.from > room && end - tail.from > kEvenRecordSize * records)
            break;
        // A record that begins in the piece may reach that far into the one behind it.
        const uint64_t pieceStart = tail.from - std::min(piece, tail.from - m_recordsStart);
        const ByteSpan bytes = Read(pieceStart, std::min(m_size, tail.from + kLongest) - pieceStart);
        if (bytes.empty())
            return tail;
        for (uint64_t at = tail.from; !leave && at-- > pieceStart;) {
            // Up to where a record may begin, or where the records found become sure or what lies before them damage,
            // nothing changes but tail.from.
            const uint64_t sureAt =
                sure < tail.last.size() ? tail.last[sure].first - std::min(kLongest, tail.last[sure].first) : 0;
            const uint64_t damageAt = chain - std::min(kLongest, chain);
            at = pieceStart +
                 LastRecordAt(bytes, at - pieceStart, std::max({pieceStart, sureAt, damageAt}) - pieceStart);
            if (const auto size = OwnRecordSize(bytes.subspan(at - pieceStart))) {
                // The walk from the front, were it to come upon this record, would go another way than the records
                // found.
                if (at + *size != chain) {
                    leave = true;
                    break;
                }
                chain = at;
                ++records;
                const ByteSpan record = bytes.subspan(at - pieceStart, *size);
                if (tail.last.size() < count) {
                    if (auto line = ParseRecord(record))
                        tail.last.emplace_back(at, std::move(*line));
                }
            }
            tail.from = at;
            // A record that began before here cannot reach further than the longest that we write, so from there on
            // no record can hide in another's text.
            while (sure < tail.last.size() && tail.last[sure].first >= at + kLongest)
                ++sure;
            if (sure == count) {
                tail.complete = true;
                return tail;
            }
            // Nor can a record from before here reach the records found: what lies between them is damage.
            leave = chain - at >= kLongest;
        }
    }
    tail.complete = tail.from == m_recordsStart && chain == m_recordsStart;
    // The walk from the front comes back to the bytes from tail.from on.
    if (!tail.complete)
        Hold(true);
    return tail;
}

// Records found from the end are taken for the lines where the walk from the front has none of its own to give.
std::deque<RhfRecord> OpenHistory::ReadLast(size_t count)
{
    Tail tail = count == SIZE_MAX ? Tail{.from = m_size} : FindLast(count);
    std::deque<RhfRecord> records;
    const auto keep = [&](RhfRecord record) {
        records.push_back(std::move(record));
        if (records.size() > count)
            records.pop_front();
    };
    if (!tail.complete) {
        ReadAhead();
        const uint64_t reached = Walk(tail.from, [&](Extent extent) {
            if (auto record = ReadRecord(extent))
                keep(std::move(*record));
        });
        std::erase_if(tail.last, [&](const auto& found) { return found.first < reached; });
    }
    for (auto& found : tail.last | std::views::reverse)
        keep(std::move(found.second));
    return records;
}

} // namespace rhf
