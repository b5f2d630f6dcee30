#include "app/msgwnd/history/history_open.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace rhf {

bool SoundFiles::Contains(const CRyvString& path, Stamp stamp)
{
    const std::scoped_lock lock(m_lock);
    return std::ranges::find(m_files, std::pair(path, stamp)) != m_files.end();
}

void SoundFiles::Note(const CRyvString& path, Stamp stamp)
{
    const std::scoped_lock lock(m_lock);
    std::erase_if(m_files, [&](const auto& file) { return file.first == path; });
    if (m_files.size() == kMostFiles)
        m_files.pop_front();
    m_files.emplace_back(path, stamp);
}

void SoundFiles::Forget(const CRyvString& path)
{
    const std::scoped_lock lock(m_lock);
    std::erase_if(m_files, [&](const auto& file) { return file.first == path; });
}

SoundFiles& Sound()
{
    static SoundFiles files;
    return files;
}

namespace {

std::string ByteRange(Extent extent)
{
    return "bytes " + std::to_string(extent.start) + " to " + std::to_string(extent.end - 1);
}

// What bytes that hold no message of ours hold: they may begin with records that are whole, only longer than any that
// we write. A record that reaches beyond them holds a message that was kept, and is not named: each byte is told of
// once, and only those that were lost.
std::vector<std::string> DamageFindings(ByteSpan file, Extent damage)
{
    Extent records{damage.start, damage.start};
    size_t count = 0;
    for (;;) {
        const auto head = ReadRecordHead(file.subspan(records.end), damage.end - records.end);
        if (!head || head->ours || !IsWholeRecord(file.subspan(records.end, head->size)))
            break;
        records.end += head->size;
        ++count;
    }
    std::vector<std::string> found;
    if (count > 0) {
        found.push_back(ByteRange(records) + " hold " + (count == 1 ? "a record" : std::to_string(count) + " records") +
                        " longer than any that this program writes");
    }
    if (records.end < damage.end)
        found.push_back(ByteRange({records.end, damage.end}) + " hold no whole message");
    return found;
}

} // namespace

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

std::string OpenHistory::Findings(const RecordMap& map, ByteSpan file) const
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
        std::ranges::move(DamageFindings(file, map.damaged[i]), std::back_inserter(found));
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
// Its records are numbered anew, and a notice names its message by the new number.
HistoryResult OpenHistory::StartAgain(const HistoryContact& contact, const RecordMap& map, const RhfRecord& record,
                                      std::optional<HistoryMessageRef>* stored)
{
    const ByteSpan whole = Read(0, m_size);
    if (whole.size() != m_size)
        return HistoryResult::WriteFailed;
    const Bytes old = ToBytes(whole);

    RhfHeader header;
    ByteWriter records;
    std::unordered_map<uint32_t, uint32_t> newIds; // of the messages that a notice can name, by their old numbers
    const auto renamed = [&](std::optional<HistoryMessageRef> names) -> std::optional<HistoryMessageRef> {
        const auto found = names ? newIds.find(names->id) : newIds.end();
        if (found == newIds.end())
            return std::nullopt;
        return HistoryMessageRef{found->second, names->time};
    };
    size_t kept = 0;
    // The last message kept, of the records that the readers join into it. In the new file every record follows the
    // one before it, so a record goes on there exactly where it keeps its mark.
    std::optional<RhfRecord> message;
    for (const Extent extent : map.records) {
        const ByteSpan bytes = ByteSpan(old).subspan(extent.start, extent.end - extent.start);
        const std::optional<RhfRecord> read = ParseRecord(bytes);
        if (!read)
            continue;
        StoredFields fields = *ReadFields(bytes);
        const uint32_t oldId = std::exchange(fields.id, header.lastMessageId + 1);
        if (!message || !GoOn(*message, *read)) {
            fields.marks &= ~kGoesOnMark;
            message = *read;
            ++kept;
            if (NoticeCanName(*read))
                newIds[oldId] = fields.id;
        }
        fields.names = renamed(fields.names);
        std::vector<Bytes> written{SerializeFields(fields)};
        // With the entries that it may have lacked, the record can be longer than any of ours, and then no reader
        // would find it: it is written as the readers read it, in as many records as that takes.
        if (written.front().size() > RhfRecord::kLongestOwn) {
            RhfRecord line = *read;
            line.names = fields.names;
            line.goesOn = (fields.marks & kGoesOnMark) != 0;
            written = SerializeMessage(fields.id, line);
        }
        for (const Bytes& piece : written)
            records.Bytes(piece);
        header.lastMessageId += written.size();
    }
    RhfRecord added = record;
    added.names = renamed(record.names);
    const uint32_t addedId = header.lastMessageId + 1;
    for (const Bytes& bytes : SerializeMessage(addedId, added)) {
        records.Bytes(bytes);
        ++header.lastMessageId;
    }
    header.messageCount = header.lastMessageId;
    header.recordsSize = records.Size();

    ByteWriter file;
    file.Bytes(SerializeHeader(header)).Bytes(SerializeString(contact.contactName));
    file.Bytes(SerializeString(contact.alias)).Bytes(records.Data());
    const std::optional<platform::DamagedCopy> copy = platform::KeepDamagedCopy(m_path, old);
    if (!copy)
        return HistoryResult::WriteFailed;
    if (!platform::ReplaceFile(m_path, file.Data())) {
        // The damaged file is still there; a copy that was kept before stays too.
        if (copy->made)
            platform::RemoveFile(copy->path);
        return HistoryResult::WriteFailed;
    }
    platform::LogFailure(m_path.ToUtf8(), Findings(map, old) + ". The file is kept as " +
                                              CRyvString(copy->path).ToUtf8() + ", and a new one goes on with the " +
                                              std::to_string(kept) + " messages that could be read of it");
    if (CRyvFile written(m_path, CRyvFile::Mode::Read); written.Open())
        Sound().Note(m_path, {written.Size(), written.LastWrite()});
    if (stored)
        *stored = HistoryMessageRef{addedId, record.time};
    return HistoryResult::Done;
}

} // namespace rhf
