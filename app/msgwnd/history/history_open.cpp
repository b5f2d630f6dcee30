#include "app/msgwnd/history/history_open.h"

#include <algorithm>
#include <cstring>

namespace rhf {

// Empty unless all of the bytes are there; valid until the next call. Bytes that are in memory are taken from there,
// and only the rest is read from the file.
ByteSpan OpenHistory::Read(uint64_t start, size_t size)
{
    if (start > m_size || size > m_size - start)
        return {};
    const uint64_t end = start + size;
    if (start >= m_work.start && end <= m_work.End())
        return ByteSpan(m_work.bytes).subspan(start - m_work.start, size);

    // Reading ahead would read again what lies behind bytes that were read beyond.
    uint64_t ahead = std::min<uint64_t>(m_size, start + std::max(size, m_readAhead));
    for (const Piece& held : m_held) {
        if (held.readBeyond && held.start < ahead && held.End() > start)
            ahead = std::max(end, std::min(ahead, held.End()));
    }

    // The new piece takes the place of the last, and keeps what the two share where it belongs.
    const uint64_t keepFrom = std::max(start, m_work.start);
    const uint64_t keepTo = std::max(keepFrom, std::min(ahead, m_work.End()));
    Bytes bytes = std::move(m_work.bytes);
    bytes.reserve(ahead - start);
    if (keepFrom < keepTo) {
        bytes.resize(std::max<size_t>(bytes.size(), keepTo - start));
        std::memmove(bytes.data() + (keepFrom - start), bytes.data() + (keepFrom - m_work.start), keepTo - keepFrom);
    }
    bytes.resize(ahead - start);
    m_work = {};

    for (uint64_t at = start; at < ahead;) {
        if (at >= keepFrom && at < keepTo) {
            at = keepTo;
            continue;
        }
        const Piece* from = nullptr;
        uint64_t gapEnd = keepFrom > at && keepFrom < keepTo ? keepFrom : ahead;
        for (const Piece& held : m_held) {
            if (at >= held.start && at < held.End())
                from = &held;
            else if (held.start > at)
                gapEnd = std::min(gapEnd, held.start);
        }
        uint8_t* into = bytes.data() + (at - start);
        if (from) {
            const uint64_t copied = std::min({ahead, from->End(), gapEnd}) - at;
            std::copy_n(from->bytes.begin() + (at - from->start), copied, into);
            at += copied;
            continue;
        }
        if (!m_file.Seek(CRyvFile::SeekType::Begin, at) || m_file.Read({into, gapEnd - at}) != gapEnd - at) {
            m_readFailed = true;
            return {};
        }
        at = gapEnd;
    }
    std::erase_if(m_held, [&](const Piece& held) { return held.start >= start && held.End() <= ahead; });
    m_work = {start, std::move(bytes)};
    return ByteSpan(m_work.bytes).first(size);
}

void OpenHistory::Hold(bool readBeyond)
{
    if (m_work.bytes.empty())
        return;
    m_work.readBeyond = readBeyond;
    m_held.push_back(std::move(m_work));
    m_work = {};
}

bool OpenHistory::Write(uint64_t start, ByteSpan bytes)
{
    return m_file.Seek(CRyvFile::SeekType::Begin, start) && m_file.Write(bytes);
}

// Whatever it finds, it tells where to look for records.
HistoryResult OpenHistory::ReadHeader()
{
    m_recordsStart = m_walkStart = m_size;
    const ByteSpan bytes = Read(0, RhfHeader::kSize);
    if (bytes.empty())
        return m_headerResult = HistoryResult::DamagedHeader;
    m_header = ParseHeader(bytes);
    Hold(false);

    // The contact's name and alias are there for other readers: we only step over them. When their lengths lead
    // nowhere, the records are looked for right behind the header.
    uint64_t start = RhfHeader::kSize;
    for (int string = 0; string < 2 && start <= m_size; ++string) {
        const ByteSpan length = Read(start, sizeof(uint16_t));
        start += length.empty() ? m_size : sizeof(uint16_t) + ByteReader(length).U16();
        Hold(false);
    }
    const bool stringsFit = start <= m_size && !m_readFailed;
    m_recordsStart = m_walkStart = stringsFit ? start : RhfHeader::kSize;
    m_namesLeadNowhere = !stringsFit;
    if (!stringsFit)
        m_headerResult = HistoryResult::DamagedHeader;
    else
        m_headerResult = m_header.version == kVersion ? HistoryResult::Done : HistoryResult::UnknownVersion;
    return m_headerResult;
}

std::optional<RecordHead> OpenHistory::HeadAt(uint64_t start)
{
    return ReadRecordHead(Read(start, RhfRecord::kHeadSize), m_size - start);
}

// A record longer than any that we write is none: the last records are found from the end of the file on the
// strength of that.
std::optional<Extent> OpenHistory::WholeRecordAt(uint64_t start)
{
    const std::optional<RecordHead> head = HeadAt(start);
    if (!head || !head->ours || !OwnRecordSize(Read(start, head->size)))
        return std::nullopt;
    return Extent{start, start + head->size};
}

// Only its head is looked at: the walk comes upon the rest.
bool OpenHistory::LongRecordAt(uint64_t start)
{
    const std::optional<RecordHead> head = HeadAt(start);
    return head && !head->ours;
}

// Where the walk picks up again after damage: a message of this program's size that can be read.
bool OpenHistory::IsReadableAt(uint64_t start)
{
    const auto record = WholeRecordAt(start);
    return record && ReadRecord(*record);
}

RecordMap OpenHistory::Walk()
{
    RecordMap map;
    Walk(
        m_size, [&](Extent record) { map.records.push_back(record); },
        [&](Extent damage) { map.damaged.push_back(damage); });
    return map;
}

uint64_t OpenHistory::Walk(uint64_t stop, const std::function<void(Extent)>& onRecord,
                           const std::function<void(Extent)>& onDamage)
{
    // Records that the header counts but that are not where it says were perhaps moved by a wrong length of a name.
    // A record longer than any that we write stands where it says all the same.
    if (m_walkStart < CountedEnd() && m_walkStart < m_size && !WholeRecordAt(m_walkStart) &&
        !LongRecordAt(m_walkStart)) {
        m_walkStart = std::min<uint64_t>(RhfHeader::kSize, m_size);
        m_namesLeadNowhere = true;
    }

    uint64_t at = m_walkStart;
    while (at < stop && at < m_size && !m_readFailed) {
        if (const auto record = WholeRecordAt(at)) {
            onRecord(*record);
            at = record->end;
            continue;
        }
        const uint64_t from = at;
        while (++at < std::min(stop, m_size) && !IsReadableAt(at)) {
        }
        if (onDamage)
            onDamage({from, at});
    }
    return at;
}

std::optional<RhfRecord> OpenHistory::ReadRecord(Extent extent)
{
    return ParseRecord(Read(extent.start, extent.end - extent.start));
}

HistoryResult OpenHistory::Append(const HistoryContact& contact, const RhfRecord& record,
                                  std::optional<HistoryMessageRef>* stored)
{
    ByteWriter tail;
    if (m_size == 0) {
        tail.Bytes(SerializeHeader(m_header));
        tail.Bytes(SerializeString(contact.contactName)).Bytes(SerializeString(contact.alias));
    } else {
        ReadHeader();
        const Stamp stamp{static_cast<int64_t>(m_size), m_file.LastWrite()};
        const bool knownSound =
            m_headerResult == HistoryResult::Done && CountedEnd() == m_size && Sound().Contains(m_path, stamp);
        if (!knownSound) {
            ReadAhead();
            const RecordMap map = Walk();
            if (m_readFailed)
                return HistoryResult::WriteFailed;
            if (!IsSound(map))
                return StartAgain(contact, map, record, stored);
            if (!Settle(map))
                return HistoryResult::WriteFailed;
        }
    }

    const uint32_t firstId = m_header.lastMessageId + 1;
    for (const Bytes& bytes : SerializeMessage(firstId, record)) {
        tail.Bytes(bytes);
        ++m_header.lastMessageId;
        ++m_header.messageCount;
        m_header.recordsSize += bytes.size();
    }

    // The header comes last, so that it never counts a record that is not there.
    if (Write(m_size, tail.Data()) && Write(0, SerializeHeader(m_header))) {
        m_size += tail.Size();
        NoteSound();
        if (stored)
            *stored = HistoryMessageRef{firstId, record.time};
        return HistoryResult::Done;
    }
    m_file.Truncate(m_size);
    return HistoryResult::WriteFailed;
}

} // namespace rhf
