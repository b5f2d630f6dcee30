#include "app/msgwnd/history/history_file.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "app/msgwnd/history/history_format.h"
#include "app/ui/global_settings.h"
#include "common/file.h"
#include "platform/log.h"
#include "sdk/skin_image.h"

using namespace rhf;

namespace {

// Where some bytes of a file lie.
struct Extent {
    uint64_t start = 0;
    uint64_t end = 0;
};

// Where the records of a file lie, as found from its front. Bytes that hold no whole record are passed over, up to the
// next message that can be read.
struct RecordMap {
    std::vector<Extent> records; // whole records, in the order of the file
    std::vector<Extent> damaged; // the bytes between them that are none
};

// What tells whether a file was changed since we last saw it.
struct Stamp {
    int64_t size = 0;
    int64_t lastWrite = 0;

    bool operator==(const Stamp&) const = default;
};

// The files that this run has walked through and found sound, as they were after our last write: an append to one
// of them need not walk it again. A few are remembered; any thread may ask.
class SoundFiles {
public:
    bool Contains(const CRyvString& path, Stamp stamp)
    {
        const std::scoped_lock lock(m_lock);
        return std::ranges::find(m_files, std::pair(path, stamp)) != m_files.end();
    }

    void Note(const CRyvString& path, Stamp stamp)
    {
        const std::scoped_lock lock(m_lock);
        std::erase_if(m_files, [&](const auto& file) { return file.first == path; });
        if (m_files.size() == kMostFiles)
            m_files.pop_front();
        m_files.emplace_back(path, stamp);
    }

    void Forget(const CRyvString& path)
    {
        const std::scoped_lock lock(m_lock);
        std::erase_if(m_files, [&](const auto& file) { return file.first == path; });
    }

private:
    static constexpr size_t kMostFiles = 64;

    std::mutex m_lock;
    std::deque<std::pair<CRyvString, Stamp>> m_files;
};

SoundFiles& Sound()
{
    static SoundFiles files;
    return files;
}

std::string ByteRange(Extent extent)
{
    return "bytes " + std::to_string(extent.start) + " to " + std::to_string(extent.end - 1);
}

// An open history file. It trusts no length further than the file reaches.
class OpenHistory {
public:
    OpenHistory(CRyvFile& file, CRyvString path)
        : m_file(file), m_path(std::move(path)), m_size(std::max<int64_t>(file.Size(), 0))
    {
    }

    HistoryResult ReadHeader();
    // From here on the file is read in large pieces, which suits a walk through its records.
    void ReadAhead() { m_readAhead = 256 * 1024; }
    RecordMap Walk();
    // The last records of a sound file, found from its end. Nothing when the bytes there leave any doubt where a
    // record starts: the walk from the front knows.
    std::optional<std::vector<Extent>> FindLast(size_t count);
    std::optional<RhfRecord> ReadRecord(Extent extent);

    HistoryResult Append(const HistoryContact& contact, const RhfRecord& record);

private:
    ByteSpan Read(uint64_t start, size_t size);
    bool Write(uint64_t start, ByteSpan bytes);
    uint64_t CountedEnd() const { return m_recordsStart + m_header.recordsSize; }
    std::optional<Extent> WholeRecordAt(uint64_t start);
    bool IsReadableAt(uint64_t start);

    bool IsSound(const RecordMap& map) const;
    bool Settle(const RecordMap& map);
    HistoryResult StartAgain(const HistoryContact& contact, const RecordMap& map, const RhfRecord& record);
    std::string Findings(const RecordMap& map) const;
    void NoteSound() { Sound().Note(m_path, {static_cast<int64_t>(m_size), m_file.LastWrite()}); }

    CRyvFile& m_file;
    const CRyvString m_path;
    uint64_t m_size;
    RhfHeader m_header;
    HistoryResult m_headerResult = HistoryResult::DamagedHeader;
    // Where the header says that the records begin, and where the walk began.
    uint64_t m_recordsStart = 0;
    uint64_t m_walkStart = 0;
    bool m_namesLeadNowhere = false;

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

std::optional<Extent> OpenHistory::WholeRecordAt(uint64_t start)
{
    const ByteSpan head = Read(start, RhfRecord::kHeadSize);
    if (head.empty() || start + RecordSize(head) > m_size)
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
    if (head.empty() || head[0] != 0 || head[1] != 1 || RecordSize(head) > RhfRecord::kLongestOwn)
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

std::optional<std::vector<Extent>> OpenHistory::FindLast(size_t count)
{
    const uint64_t end = CountedEnd();
    if (m_headerResult != HistoryResult::Done || end != m_size || m_namesLeadNowhere)
        return std::nullopt;
    const uint64_t allRecords = end - m_recordsStart;
    constexpr uint64_t kLongest = RhfRecord::kLongestOwn;

    // Enough for the last lines of a chat, behind the room that a record may need.
    constexpr uint64_t kFirstWindow = kLongest + 16 * 1024;
    for (uint64_t window = std::min(kFirstWindow, allRecords);; window = std::min(2 * window, allRecords)) {
        const uint64_t windowStart = end - window;
        const ByteSpan bytes = Read(windowStart, window);
        if (bytes.size() != window)
            return std::nullopt;

        // Every offset from which whole records run on to the end, the last first.
        std::vector<bool> reachesEnd(window + 1);
        reachesEnd[window] = true;
        std::vector<Extent> found;
        for (uint64_t at = window; at-- > 0;) {
            if (bytes[at] != 0 || window - at < RhfRecord::kHeadSize || bytes[at + 1] != 1)
                continue;
            const uint64_t size = RecordSize(bytes.subspan(at, RhfRecord::kHeadSize));
            if (size > kLongest || size > window - at || !reachesEnd[at + size] ||
                !IsWholeRecord(bytes.subspan(at, size)))
                continue;
            reachesEnd[at] = true;
            found.push_back({at, at + size});
        }

        // Records that follow one another are the file's own. Anything else may be a text made to look like them.
        for (size_t i = 0; i < found.size(); ++i) {
            if (found[i].end != (i == 0 ? window : found[i - 1].start))
                return std::nullopt;
        }
        std::ranges::reverse(found);
        if (windowStart == m_recordsStart) {
            if (found.empty() ? window != 0 : found.front().start != 0)
                return std::nullopt;
        } else {
            // A record that began before the window cannot reach further into it than the longest that we write,
            // so from there on no record can hide in another's text.
            if (found.empty() || found.front().start >= kLongest)
                return std::nullopt;
            std::erase_if(found, [&](Extent extent) { return extent.start < kLongest; });
            if (found.size() < count)
                continue;
        }
        if (found.size() > count)
            found.erase(found.begin(), found.end() - count);
        for (Extent& extent : found)
            extent = {windowStart + extent.start, windowStart + extent.end};
        return found;
    }
}

std::optional<RhfRecord> OpenHistory::ReadRecord(Extent extent)
{
    return ParseRecord(Read(extent.start, extent.end - extent.start));
}

// The records run on from where the header says to where it says, whole; after them may stand whole records that a
// crash kept the header from counting, and a fragment of the next.
bool OpenHistory::IsSound(const RecordMap& map) const
{
    if (m_headerResult != HistoryResult::Done || m_namesLeadNowhere)
        return false;
    for (size_t i = 0; i < map.damaged.size(); ++i) {
        const Extent damage = map.damaged[i];
        const bool leftover = i + 1 == map.damaged.size() && damage.end == m_size && damage.start >= CountedEnd();
        if (!leftover)
            return false;
    }
    return CountedEnd() == m_recordsStart ||
           std::ranges::any_of(map.records, [&](Extent record) { return record.end == CountedEnd(); });
}

// Brings the header of a sound file into step with its records, and drops the fragment.
bool OpenHistory::Settle(const RecordMap& map)
{
    for (const Extent record : map.records) {
        if (record.start >= CountedEnd())
            ++m_header.lastMessageId;
    }
    m_header.messageCount = map.records.size();
    const uint64_t end = map.damaged.empty() ? m_size : map.damaged.back().start;
    m_header.recordsSize = end - m_recordsStart;
    if (end == m_size)
        return true;
    m_size = end;
    return m_file.Truncate(end);
}

std::string OpenHistory::Findings(const RecordMap& map) const
{
    std::vector<std::string> found;
    if (m_size < RhfHeader::kSize)
        found.push_back("its header is cut short at byte " + std::to_string(m_size));
    else if (m_header.version != kVersion)
        found.push_back("byte 3, its version, is " + std::to_string(m_header.version));
    if (m_namesLeadNowhere)
        found.push_back("the lengths of its names at bytes 44 on lead nowhere");
    constexpr size_t kMostRanges = 8;
    for (size_t i = 0; i < map.damaged.size() && i < kMostRanges; ++i)
        found.push_back(ByteRange(map.damaged[i]) + " hold no whole message");
    if (map.damaged.size() > kMostRanges)
        found.push_back(std::to_string(map.damaged.size() - kMostRanges) + " more places hold none");
    if (m_headerResult == HistoryResult::Done && CountedEnd() > m_size)
        found.push_back("it ends at byte " + std::to_string(m_size) + ", before the " + std::to_string(CountedEnd()) +
                        " that its header counts");
    std::string text;
    for (const std::string& finding : found)
        text += (text.empty() ? "" : "; ") + finding;
    return text.empty() ? "it is not as its header says" : text;
}

// Nothing of the damaged file is lost: it is kept beside, and a new one holds every message that could be read of it.
HistoryResult OpenHistory::StartAgain(const HistoryContact& contact, const RecordMap& map, const RhfRecord& record)
{
    const ByteSpan whole = Read(0, m_size);
    if (whole.size() != m_size)
        return HistoryResult::WriteFailed;
    const Bytes old = ToBytes(whole);

    RhfHeader header;
    ByteWriter records;
    for (const Extent extent : map.records) {
        if (const auto renumbered = RenumberRecord(ByteSpan(old).subspan(extent.start, extent.end - extent.start),
                                                   header.lastMessageId + 1)) {
            records.Bytes(*renumbered);
            ++header.lastMessageId;
        }
    }
    const uint32_t kept = header.lastMessageId;
    records.Bytes(SerializeRecord(++header.lastMessageId, record));
    header.messageCount = header.lastMessageId;
    header.recordsSize = records.Size();

    ByteWriter file;
    file.Bytes(SerializeHeader(header)).Bytes(SerializeString(contact.contactName));
    file.Bytes(SerializeString(contact.alias)).Bytes(records.Data());
    const std::optional<std::u16string> copy = platform::KeepDamagedCopy(m_path, old);
    if (!copy)
        return HistoryResult::WriteFailed;
    if (!platform::ReplaceFile(m_path, file.Data())) {
        platform::RemoveFile(*copy);
        return HistoryResult::WriteFailed;
    }
    platform::LogFailure(m_path.ToUtf8(), Findings(map) + ". The file is kept as " + CRyvString(*copy).ToUtf8() +
                                              ", and a new one goes on with the " + std::to_string(kept) +
                                              " messages that could be read of it");
    if (CRyvFile written(m_path, CRyvFile::Mode::Read); written.Open())
        Sound().Note(m_path, {written.Size(), written.LastWrite()});
    return HistoryResult::Done;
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
    return OpenHistory(file, path).Append(contact, {direction, time, text});
}

HistoryResult CHistoryFile::ReadAll(const HistoryContact& contact, const CRyvString& yourName,
                                    CRyvArray<MessageLine>& lines)
{
    return ReadLast(contact, yourName, SIZE_MAX, lines);
}

// A damaged file is read as far as it can be: the result tells of a damaged header, and the lines hold every message
// that could be read all the same.
HistoryResult CHistoryFile::ReadLast(const HistoryContact& contact, const CRyvString& yourName, size_t count,
                                     CRyvArray<MessageLine>& lines)
{
    const CRyvString path = GetPath(contact);
    CRyvFile file(path, CRyvFile::Mode::Read);
    if (!file.Open())
        return HistoryResult::CannotOpen;
    OpenHistory history(file, path);
    const HistoryResult result = history.ReadHeader();
    if (count == 0)
        return result;

    std::optional<std::vector<Extent>> last;
    if (count != SIZE_MAX)
        last = history.FindLast(count);
    if (!last) {
        history.ReadAhead();
        last = history.Walk().records;
        if (last->size() > count)
            last->erase(last->begin(), last->end() - count);
    }
    for (const Extent extent : *last) {
        if (auto record = history.ReadRecord(extent))
            lines.Add(ToLine(std::move(*record), contact.alias, yourName));
    }
    return result;
}

bool CHistoryFile::Delete(const HistoryContact& contact)
{
    const CRyvString path = GetPath(contact);
    Sound().Forget(path);
    return platform::RemoveFile(path);
}

CRyvString FormatLineTime(CRyvTime time)
{
    return time.ToString(u"(%c)");
}
