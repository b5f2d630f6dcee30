#include "app/msgwnd/history/history_open.h"

#include <algorithm>

namespace rhf {

// Empty unless all of the bytes are there; valid until the next call.
ByteSpan OpenHistory::Read(uint64_t start, size_t size)
{
    if (start + size > m_size)
        return {};
    if (start < m_bufferStart || start + size > m_bufferStart + m_buffer.size()) {
        m_bufferStart = start;
        m_buffer.resize(std::min<uint64_t>(std::max(size, m_readAhead), m_size - start));
        if (!m_file.Seek(CRyvFile::SeekType::Begin, start) || m_file.Read(m_buffer) != m_buffer.size()) {
            m_readFailed = true;
            m_buffer.clear();
            return {};
        }
    }
    return ByteSpan(m_buffer).subspan(start - m_bufferStart, size);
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

    // The contact's name and alias are there for other readers: we only step over them. When their lengths lead
    // nowhere, the records are looked for right behind the header.
    uint64_t start = RhfHeader::kSize;
    for (int string = 0; string < 2 && start <= m_size; ++string) {
        const ByteSpan length = Read(start, sizeof(uint16_t));
        start += length.empty() ? m_size : sizeof(uint16_t) + ByteReader(length).U16();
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

// A record longer than any that we write is none: the last records are found from the end of the file on the
// strength of that.
std::optional<Extent> OpenHistory::WholeRecordAt(uint64_t start)
{
    const ByteSpan head = Read(start, RhfRecord::kHeadSize);
    if (head.empty() || RecordSize(head) > RhfRecord::kLongestOwn || start + RecordSize(head) > m_size)
        return std::nullopt;
    const Extent record{start, start + RecordSize(head)};
    if (!IsWholeRecord(Read(record.start, record.end - record.start)))
        return std::nullopt;
    return record;
}

// Where the walk picks up again after damage: a message of this program's size that can be read.
bool OpenHistory::IsReadableAt(uint64_t start)
{
    const ByteSpan head = Read(start, RhfRecord::kHeadSize);
    if (head.empty() || head[0] != 0 || head[1] != 1)
        return false;
    const auto record = WholeRecordAt(start);
    return record && ReadRecord(*record);
}

RecordMap OpenHistory::Walk()
{
    // Records that the header counts but that are not where it says were perhaps moved by a wrong length of a name.
    if (m_walkStart < CountedEnd() && m_walkStart < m_size && !WholeRecordAt(m_walkStart)) {
        m_walkStart = std::min<uint64_t>(RhfHeader::kSize, m_size);
        m_namesLeadNowhere = true;
    }

    RecordMap map;
    for (uint64_t at = m_walkStart; at < m_size && !m_readFailed;) {
        if (const auto record = WholeRecordAt(at)) {
            map.records.push_back(*record);
            at = record->end;
            continue;
        }
        const uint64_t from = at;
        while (++at < m_size && !IsReadableAt(at)) {
        }
        map.damaged.push_back({from, at});
    }
    return map;
}

std::optional<RhfRecord> OpenHistory::ReadRecord(Extent extent)
{
    return ParseRecord(Read(extent.start, extent.end - extent.start));
}

HistoryResult OpenHistory::Append(const HistoryContact& contact, const RhfRecord& record)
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
                return StartAgain(contact, map, record);
            if (!Settle(map))
                return HistoryResult::WriteFailed;
        }
    }

    const Bytes bytes = SerializeRecord(++m_header.lastMessageId, record);
    ++m_header.messageCount;
    m_header.recordsSize += bytes.size();

    // The header comes last, so that it never counts a record that is not there.
    if (Write(m_size, tail.Bytes(bytes).Data()) && Write(0, SerializeHeader(m_header))) {
        m_size += tail.Size();
        NoteSound();
        return HistoryResult::Done;
    }
    m_file.Truncate(m_size);
    return HistoryResult::WriteFailed;
}

} // namespace rhf
