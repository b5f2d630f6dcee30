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

// A record of ours that the bytes begin at `at`, or none.
struct Found {
    size_t at = 0;
    std::optional<size_t> size;
};

// The last offset from `from` down to `lowest` where a record of ours begins, or else `lowest`. Most offsets hold no
// tag, so eight are looked at a time.
Found LastRecordAt(ByteSpan bytes, size_t from, size_t lowest)
{
    if (bytes.size() < RhfRecord::kHeadSize)
        return {lowest};
    size_t at = std::max(lowest, std::min(from, bytes.size() - RhfRecord::kHeadSize));
    constexpr uint64_t kOnes = 0x0101010101010101;
    for (; at >= lowest + 8; at -= 8) {
        const size_t first = at - 7;
        uint64_t tags = ZeroBytes(EightBytesAt(bytes, first)) & ZeroBytes(EightBytesAt(bytes, first + 1) ^ kOnes);
        while (tags != 0) {
            const int byte = (63 - std::countl_zero(tags)) / 8;
            if (const auto size = OwnRecordSize(bytes.subspan(first + byte)))
                return {first + byte, size};
            tags &= ~(uint64_t{0x80} << (8 * byte));
        }
    }
    for (; at > lowest; --at) {
        if (const auto size = OwnRecordSize(bytes.subspan(at)))
            return {at, size};
    }
    return {lowest, OwnRecordSize(bytes.subspan(lowest))};
}

// Before this offset no record of ours begins that reaches it.
uint64_t ReachBack(uint64_t offset)
{
    return offset - std::min<uint64_t>(RhfRecord::kLongestOwn, offset);
}

} // namespace

// The file is read from its end, a piece at a time, each piece in front of the last. Every offset is looked at once,
// the last first, for a record that begins there: the records found must follow one another up to the end, or the
// bytes leave doubt where a record starts.
Tail OpenHistory::FindLast(size_t count)
{
    Tail tail{.clearFrom = m_size};
    if (m_headerResult != HistoryResult::Done || CountedEnd() != m_size || m_namesLeadNowhere)
        return tail;
    constexpr uint64_t kLongest = RhfRecord::kLongestOwn;

    uint64_t chain = m_size; // where the records found begin
    uint64_t records = 0;
    size_t sure = 0;  // of the last records, those that no record from before tail.clearFrom can hide
    size_t heads = 0; // of the last records, those that begin a message
    bool leave = false;

    // What the last lines can take of a file that this program wrote: a record each, and those that go on.
    const uint64_t first = m_sizes.firstPiece;
    const auto room = [&] {
        const uint64_t goOn = tail.last.size() - heads;
        const uint64_t lines = count > UINT64_MAX - goOn ? UINT64_MAX : count + goOn;
        return lines < (UINT64_MAX - first) / m_sizes.roomForLine ? first + lines * m_sizes.roomForLine : UINT64_MAX;
    };
    // From the end every byte is looked at, and from the front only the heads of records and of their entries: the
    // two cost about the same where records take this many bytes.
    constexpr uint64_t kEvenRecordSize = 32;

    for (uint64_t piece = first; !leave && tail.clearFrom > m_recordsStart;
         piece = std::min(2 * piece, m_sizes.largestPiece)) {
        // Beyond that room the file is not as we write it, and the walk from the front reads the rest for less,
        // unless its records are short.
        const uint64_t looked = m_size - tail.clearFrom;
        if (looked > room() && looked > kEvenRecordSize * records)
            break;
        // A record that begins in the piece may reach that far into the one behind it.
        const uint64_t pieceStart = tail.clearFrom - std::min(piece, tail.clearFrom - m_recordsStart);
        const ByteSpan bytes = Read(pieceStart, std::min(m_size, tail.clearFrom + kLongest) - pieceStart);
        if (bytes.empty())
            return tail;
        for (uint64_t at = tail.clearFrom; !leave && at-- > pieceStart;) {
            // Up to where the records found become sure or what lies before them damage, nothing changes but
            // tail.clearFrom, and that only where a record of ours begins.
            const uint64_t sureAt = sure < tail.last.size() ? ReachBack(tail.last[sure].first) : 0;
            const Found found =
                LastRecordAt(bytes, at - pieceStart, std::max({pieceStart, sureAt, ReachBack(chain)}) - pieceStart);
            at = pieceStart + found.at;
            if (found.size) {
                // The walk from the front, were it to come upon this record, would go another way than the records
                // found.
                if (at + *found.size != chain) {
                    leave = true;
                    break;
                }
                chain = at;
                ++records;
                if (heads < count) {
                    if (auto line = ParseRecord(bytes.subspan(found.at, *found.size))) {
                        heads += !line->goesOn;
                        tail.last.emplace_back(at, std::move(*line));
                    }
                }
            }
            tail.clearFrom = at;
            // A record that began before here cannot reach further than the longest that we write, so from there on
            // no record can hide in another's text.
            while (sure < tail.last.size() && at <= ReachBack(tail.last[sure].first))
                ++sure;
            if (heads == count && sure == tail.last.size()) {
                tail.complete = true;
                return tail;
            }
            // Nor can a record from before here reach the records found: what lies between them is damage.
            leave = at <= ReachBack(chain);
        }
    }
    tail.complete = tail.clearFrom == m_recordsStart && chain == m_recordsStart;
    // The walk from the front comes back to the bytes from tail.clearFrom on.
    if (!tail.complete)
        Hold(true);
    return tail;
}

// Records found from the end are taken for the lines where the walk from the front has none of its own to give.
std::deque<RhfRecord> OpenHistory::ReadLast(size_t count)
{
    Tail tail = count == SIZE_MAX ? Tail{.clearFrom = m_size} : FindLast(count);
    std::deque<RhfRecord> records;
    const auto keep = [&](RhfRecord record) {
        if (!records.empty() && GoOn(records.back(), record))
            return;
        records.push_back(std::move(record));
        if (records.size() > count)
            records.pop_front();
    };
    if (!tail.complete) {
        ReadAhead();
        const uint64_t reached = Walk(tail.clearFrom, [&](Extent extent) {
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
