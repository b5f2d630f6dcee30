#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/msgwnd/history/history_file.h"
#include "app/msgwnd/history/history_format.h"
#include "common/file.h"

// How CHistoryFile reads and writes one file; for the history's own sources only.
namespace rhf {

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

// What the read from the end found.
struct Tail {
    // The lowest offset that it looked at without doubt. From there on, no record begins but those that it found, and
    // they follow one another to the end: a walk from the front that stands there or beyond has no lines ahead of it
    // but theirs.
    uint64_t clearFrom = 0;
    // Its records are the last lines, and the walk from the front need not run.
    bool complete = false;
    // The last records that give a line, with where they start, the last first: as many as hold the lines that were
    // asked for, a line of several records with all of them.
    std::vector<std::pair<uint64_t, RhfRecord>> last;
};

// Some bytes of the file, in memory.
struct Piece {
    uint64_t start = 0;
    Bytes bytes;
    // The bytes that follow these were read already, so no read goes on past them for more than it needs.
    bool readBeyond = false;

    uint64_t End() const { return start + bytes.size(); }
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
    bool Contains(const CRyvString& path, Stamp stamp);
    void Note(const CRyvString& path, Stamp stamp);
    void Forget(const CRyvString& path);

private:
    static constexpr size_t kMostFiles = 64;

    std::mutex m_lock;
    std::deque<std::pair<CRyvString, Stamp>> m_files;
};

SoundFiles& Sound();

// How much of a file is read at a time, and how far the read from the end goes before it leaves the rest to the walk
// from the front. The program reads with these; a test may make them small, so that a small file is read as a long
// one would be.
struct ReadSizes {
    // From here on the walk from the front reads this much at a time.
    size_t readAhead = 256 * 1024;
    // The first piece from the end: enough for the last lines of a chat, behind the room that a record may need.
    uint64_t firstPiece = RhfRecord::kLongestOwn + 16 * 1024;
    // Each piece after it is twice the last, up to this. With the bytes that records from a piece may reach into, a
    // piece takes no more memory than the walk's.
    uint64_t largestPiece = 256 * 1024 - RhfRecord::kLongestOwn;
    // What each record of a line may take, beyond the first piece, of a file that this program wrote, where every
    // record gives a line or a part of one.
    uint64_t roomForLine = RhfRecord::kLongestOwn;
};

// An open history file. It trusts no length further than the file reaches.
class OpenHistory {
public:
    OpenHistory(CRyvFile& file, CRyvString path, const ReadSizes& sizes = {})
        : m_file(file), m_path(std::move(path)), m_size(std::max<int64_t>(file.Size(), 0)), m_sizes(sizes)
    {
    }

    HistoryResult ReadHeader();
    // The last messages, oldest first, each of all its records; all of them for SIZE_MAX. No byte of the file is read
    // twice.
    std::deque<RhfRecord> ReadLast(size_t count);

    // `stored` is given where the message begins.
    HistoryResult Append(const HistoryContact& contact, const RhfRecord& record,
                         std::optional<HistoryMessageRef>* stored = nullptr);

private:
    // From here on the file is read in large pieces, which suits a walk through its records.
    void ReadAhead() { m_readAhead = m_sizes.readAhead; }
    ByteSpan Read(uint64_t start, size_t size);
    // Keeps the bytes read last for a reader that comes back to them.
    void Hold(bool readBeyond);
    RecordMap Walk();
    // Walks from the front until it stands at `stop` or beyond, and tells where it stands.
    uint64_t Walk(uint64_t stop, const std::function<void(Extent)>& onRecord,
                  const std::function<void(Extent)>& onDamage = {});
    // The last records of a sound file that give a line, found from its end. Where the bytes there leave any doubt
    // where a record starts, or the walk from the front would cost less, it leaves the rest to that walk.
    Tail FindLast(size_t count);
    std::optional<RhfRecord> ReadRecord(Extent extent);

    bool Write(uint64_t start, ByteSpan bytes);
    uint64_t CountedEnd() const { return m_recordsStart + m_header.recordsSize; }
    std::optional<RecordHead> HeadAt(uint64_t start);
    std::optional<Extent> WholeRecordAt(uint64_t start);
    bool LongRecordAt(uint64_t start);
    bool IsReadableAt(uint64_t start);

    bool IsSound(const RecordMap& map) const;
    bool Settle(const RecordMap& map);
    HistoryResult StartAgain(const HistoryContact& contact, const RecordMap& map, const RhfRecord& record,
                             std::optional<HistoryMessageRef>* stored);
    std::string Findings(const RecordMap& map, ByteSpan file) const;
    void NoteSound() { Sound().Note(m_path, {static_cast<int64_t>(m_size), m_file.LastWrite()}); }

    CRyvFile& m_file;
    const CRyvString m_path;
    uint64_t m_size;
    const ReadSizes m_sizes;
    RhfHeader m_header;
    HistoryResult m_headerResult = HistoryResult::DamagedHeader;
    // Where the header says that the records begin, and where the walk began.
    uint64_t m_recordsStart = 0;
    uint64_t m_walkStart = 0;
    bool m_namesLeadNowhere = false;

    // What of the file is in memory: the bytes that a reader works on, and those that it will come back to.
    size_t m_readAhead = 0;
    Piece m_work;
    std::vector<Piece> m_held;
    bool m_readFailed = false;
};

} // namespace rhf
