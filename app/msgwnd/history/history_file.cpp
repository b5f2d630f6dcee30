#include "app/msgwnd/history/history_file.h"

#include <algorithm>
#include <deque>

#include "app/msgwnd/history/history_format.h"
#include "app/ui/global_settings.h"
#include "common/file.h"
#include "sdk/skin_image.h"

using namespace rhf;

namespace {

// Where a record lies in the file.
struct Extent {
    uint64_t start = 0;
    uint64_t end = 0;
};

// An open history file. It trusts no length further than the file reaches.
class OpenHistory {
public:
    explicit OpenHistory(CRyvFile& file) : m_file(file), m_size(std::max<int64_t>(file.Size(), 0)) {}

    HistoryResult ReadHeader();
    // From here on the file is read in large pieces, which suits a walk through its records.
    void ReadAhead() { m_readAhead = 64 * 1024; }
    std::optional<Extent> FirstRecord() { return RecordAt(m_recordsStart); }
    // Nothing unless a whole record starts there.
    std::optional<Extent> RecordAt(uint64_t start);
    std::optional<RhfRecord> ReadRecord(Extent extent);

    HistoryResult Append(const HistoryContact& contact, const RhfRecord& record);

private:
    ByteSpan Read(uint64_t start, size_t size);
    bool Write(uint64_t start, ByteSpan bytes);
    bool Recover();

    CRyvFile& m_file;
    uint64_t m_size;
    RhfHeader m_header;
    uint64_t m_recordsStart = 0;

    size_t m_readAhead = 0;
    uint64_t m_bufferStart = 0;
    Bytes m_buffer;
    bool m_readFailed = false;
};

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

HistoryResult OpenHistory::ReadHeader()
{
    const ByteSpan bytes = Read(0, RhfHeader::kSize);
    if (bytes.empty())
        return HistoryResult::DamagedHeader;
    m_header = ParseHeader(bytes);
    if (m_header.version != kVersion)
        return HistoryResult::UnknownVersion;

    // The contact's name and alias are there for other readers: we only step over them.
    m_recordsStart = RhfHeader::kSize;
    for (int string = 0; string < 2; ++string)
        m_recordsStart += sizeof(uint16_t) + ByteReader(Read(m_recordsStart, sizeof(uint16_t))).U16();
    return m_recordsStart <= m_size && !m_readFailed ? HistoryResult::Done : HistoryResult::DamagedHeader;
}

std::optional<Extent> OpenHistory::RecordAt(uint64_t start)
{
    const ByteSpan head = Read(start, RhfRecord::kHeadSize);
    if (head.empty() || start + RecordSize(head) > m_size)
        return std::nullopt;
    return Extent{start, start + RecordSize(head)};
}

std::optional<RhfRecord> OpenHistory::ReadRecord(Extent extent)
{
    return ParseRecord(Read(extent.start, extent.end - extent.start));
}

// Brings the header and a file of another size back into step. A crash may have left a fragment, or a whole record
// that the header does not count yet, or the file may have been cut: whole records stay and the rest goes.
bool OpenHistory::Recover()
{
    const uint64_t countedEnd = m_recordsStart + m_header.recordsSize;
    uint64_t end = m_recordsStart;
    uint32_t count = 0;
    ReadAhead();
    for (auto record = FirstRecord(); record; record = RecordAt(record->end)) {
        if (record->start >= countedEnd) {
            if (!ReadRecord(*record))
                continue;
            ++m_header.lastMessageId;
        }
        end = record->end;
        ++count;
    }
    if (m_readFailed)
        return false;

    // Damage in the middle is no reason to throw away what was counted behind it.
    if (end < countedEnd && countedEnd < m_size)
        end = countedEnd;
    else
        m_header.messageCount = count;
    m_header.recordsSize = end - m_recordsStart;
    m_size = end;
    return m_file.Truncate(end);
}

HistoryResult OpenHistory::Append(const HistoryContact& contact, const RhfRecord& record)
{
    ByteWriter tail;
    if (m_size == 0) {
        tail.Bytes(SerializeHeader(m_header));
        tail.Bytes(SerializeString(contact.contactName)).Bytes(SerializeString(contact.alias));
    } else if (const HistoryResult result = ReadHeader(); result != HistoryResult::Done) {
        return result;
    } else if (m_size != m_recordsStart + m_header.recordsSize && !Recover()) {
        return HistoryResult::WriteFailed;
    }

    const Bytes bytes = SerializeRecord(++m_header.lastMessageId, record);
    ++m_header.messageCount;
    m_header.recordsSize += bytes.size();

    // The header comes last, so that it never counts a record that is not there.
    if (Write(m_size, tail.Bytes(bytes).Data()) && Write(0, SerializeHeader(m_header)))
        return HistoryResult::Done;
    m_file.Truncate(m_size);
    return HistoryResult::WriteFailed;
}

MessageLine ToLine(RhfRecord record, const CRyvString& alias, const CRyvString& yourName)
{
    const bool sent = record.direction == MessageDirection::Sent;
    return {.kind = sent ? LineKind::Outgoing : LineKind::Incoming,
            .stateIcon = sent ? SkinImage::MessageOut : SkinImage::MessageIn,
            .name = sent ? yourName : alias,
            .timeText = FormatLineTime(record.time),
            .text = std::move(record.text)};
}

} // namespace

bool CHistoryFile::IsSaved(const HistoryContact& contact, const CHistorySettings& options)
{
    return options.HistSaveHist && (contact.inList || options.HistSaveNotInList);
}

HistoryResult CHistoryFile::AppendMessage(const HistoryContact& contact, const CHistorySettings& options,
                                          MessageDirection direction, CRyvTime time, const CRyvString& text)
{
    if (!IsSaved(contact, options))
        return HistoryResult::Done;

    const CRyvString path = GetPath(contact);
    CRyvFile file(path, CRyvFile::Mode::ReadWrite);
    if (!(platform::PathExists(path) ? file.Open() : file.Create()))
        return HistoryResult::CannotOpen;
    return OpenHistory(file).Append(contact, {direction, time, text});
}

HistoryResult CHistoryFile::ReadAll(const HistoryContact& contact, const CRyvString& yourName,
                                    CRyvArray<MessageLine>& lines)
{
    return ReadLast(contact, yourName, SIZE_MAX, lines);
}

HistoryResult CHistoryFile::ReadLast(const HistoryContact& contact, const CRyvString& yourName, size_t count,
                                     CRyvArray<MessageLine>& lines)
{
    CRyvFile file(GetPath(contact), CRyvFile::Mode::Read);
    if (!file.Open())
        return HistoryResult::CannotOpen;
    OpenHistory history(file);
    if (const HistoryResult result = history.ReadHeader(); result != HistoryResult::Done)
        return result;

    // The header's count is not relied on: the last records of a cut file are the last that it still holds.
    std::deque<Extent> last;
    history.ReadAhead();
    for (auto record = history.FirstRecord(); record; record = history.RecordAt(record->end)) {
        last.push_back(*record);
        if (last.size() > count)
            last.pop_front();
    }
    for (const Extent extent : last) {
        if (auto record = history.ReadRecord(extent))
            lines.Add(ToLine(std::move(*record), contact.alias, yourName));
    }
    return HistoryResult::Done;
}

bool CHistoryFile::Delete(const HistoryContact& contact)
{
    return platform::RemoveFile(GetPath(contact));
}

CRyvString FormatLineTime(CRyvTime time)
{
    return time.ToString(u"(%c)");
}
