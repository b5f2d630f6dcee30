#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/msgwnd/history/history_file.h"
#include "app/msgwnd/history/history_open.h"
#include "app/ui/global_settings.h"
#include "sdk/skin_image.h"
#include "tests/app/msgwnd/history_lines.h"
#include "tests/support/program_folder.h"

namespace {

// Sizes that have a short file read as a long one is: its end in many pieces, the read from the end soon leaving the
// rest to the walk from the front, and that walk in pieces too.
constexpr rhf::ReadSizes kSmall{.readAhead = 64, .firstPiece = 16, .largestPiece = 64, .roomForLine = 16};
// Pieces that cross more than the longest record of ours in good time, with room for each line as the program has.
constexpr rhf::ReadSizes kMedium{.readAhead = 4096, .firstPiece = 4096, .largestPiece = 8192};

using history_lines::Line;
using history_lines::LinesOf;

// The lines without the warnings that notices put on their messages, which only lines read together show.
std::vector<Line> Unmarked(std::vector<Line> lines)
{
    for (auto& [kind, icon, name, time, text] : lines) {
        if (icon == SkinImage::Warning && kind != LineKind::Service)
            icon = kind == LineKind::Outgoing ? SkinImage::MessageOut : SkinImage::MessageIn;
    }
    return lines;
}

// Stops the target where the lines read are not those expected, and tells the first line where they part.
void ExpectLines(const std::string& what, const std::vector<Line>& read, const std::vector<Line>& expected)
{
    const std::string difference = history_lines::Difference(read, expected);
    if (difference.empty())
        return;
    std::cerr << what << ": " << difference << std::endl;
    std::abort();
}

// The lines of the last records, read as CHistoryFile reads them but in pieces of these sizes.
std::vector<Line> LastLines(const CRyvString& path, size_t count, const rhf::ReadSizes& sizes)
{
    std::vector<Line> lines;
    CRyvFile file(path, CRyvFile::Mode::Read);
    if (!file.Open())
        return lines;
    rhf::OpenHistory history(file, path, sizes);
    history.ReadHeader();
    for (const rhf::RhfRecord& record : history.ReadLast(count)) {
        const bool sent = record.direction == MessageDirection::Sent;
        if (record.notice)
            lines.emplace_back(LineKind::Service, SkinImage::Warning, record.text, record.detail, u"");
        else
            lines.emplace_back(sent ? LineKind::Outgoing : LineKind::Incoming,
                               sent ? SkinImage::MessageOut : SkinImage::MessageIn, u"", FormatLineTime(record.time),
                               record.text);
    }
    return lines;
}

// The last lines, however they are found and in whatever pieces, are the last of all the lines, and the whole file
// reads alike in pieces of those sizes.
void ExpectTailIsLastOf(const std::string& what, const HistoryContact& contact, const std::vector<Line>& all,
                        const rhf::ReadSizes& pieces)
{
    const CRyvString path = CHistoryFile::GetPath(contact);
    const std::vector<Line> unmarked = Unmarked(all);
    ExpectLines(what + ", all in small pieces", LastLines(path, SIZE_MAX, pieces), unmarked);
    for (const size_t count : {1, 5}) {
        CRyvArray<MessageLine> last;
        CHistoryFile::ReadLast(contact, u"", count, last);
        const std::vector<Line> tail(unmarked.end() - std::min(count, unmarked.size()), unmarked.end());
        const std::string lines = what + ", the last " + std::to_string(count);
        ExpectLines(lines, Unmarked(LinesOf(last)), tail);
        ExpectLines(lines + " in small pieces", LastLines(path, count, pieces), tail);
    }
}

std::vector<Line> AllLines(const HistoryContact& contact)
{
    CRyvArray<MessageLine> lines;
    CHistoryFile::ReadAll(contact, u"", lines);
    return LinesOf(lines);
}

// A flush to a disk costs more than all else that an input does, and a damaged file is flushed several times: the
// files are kept in memory where the system has a place for that.
const testing_support::ProgramFolder& Folder()
{
    static const testing_support::ProgramFolder folder = [] {
        std::error_code error;
        if (std::filesystem::is_directory("/dev/shm", error))
            setenv("TMPDIR", "/dev/shm", true);
        return testing_support::ProgramFolder();
    }();
    return folder;
}

const HistoryContact kContact{u"k", u"a", u"c", u"", true};

// Whatever the file holds, it can be read, and the last lines are the last of them all, also when read in pieces of
// these sizes.
std::vector<Line> CheckRead(const std::string& what, ByteSpan file, const rhf::ReadSizes& pieces)
{
    const testing_support::ProgramFolder& folder = Folder();
    CHistoryFile::Delete(kContact);
    std::filesystem::remove(folder.Path() / "History/k_a_c.rhf.damaged");
    folder.Write("History/k_a_c.rhf", file);
    std::vector<Line> lines = AllLines(kContact);
    ExpectTailIsLastOf(what, kContact, lines, pieces);
    return lines;
}

// And a message appended to it reads back behind every message that could be read before, of which none is lost.
void CheckAppend(const std::vector<Line>& before, const rhf::ReadSizes& pieces, bool appendInPieces)
{
    const rhf::RhfRecord added{MessageDirection::Sent, CRyvTime(1), u"new"};
    const CRyvString path = CHistoryFile::GetPath(kContact);
    CRyvFile history(path, CRyvFile::Mode::ReadWrite);
    if (!history.Open()) {
        std::cerr << "the file cannot be opened for the append" << std::endl;
        std::abort();
    }
    const HistoryResult result =
        rhf::OpenHistory(history, path, appendInPieces ? pieces : rhf::ReadSizes{}).Append(kContact, added);
    if (result != HistoryResult::Done) {
        std::cerr << "the append gave result " << static_cast<int>(result) << std::endl;
        std::abort();
    }
    history.Close();

    std::vector<Line> expected = before;
    expected.emplace_back(LineKind::Outgoing, SkinImage::MessageOut, u"", FormatLineTime(added.time), added.text);
    const std::vector<Line> after = AllLines(kContact);
    ExpectLines("after the append", after, expected);
    ExpectTailIsLastOf("after the append", kContact, after, pieces);
}

// The input followed by messages longer together than the longest record of ours, all of which the header counts.
// Read from the end, the last line is then sure before the input's bytes are come upon. Each holds a long entry of a
// type that no reader looks at, so that its text stays short.
Bytes Padded(ByteSpan input)
{
    ByteWriter padding;
    for (const char letter : {'x', 'y'}) {
        constexpr uint16_t kLong = 33'000;
        padding.U16(1).U32(8 + 7 + 5 + 4 + kLong).U16(2).U16(4).U32(2).U16(3).U16(3).U8(0).U8(0).U8(1);
        padding.U16(4).U16(1).U8(letter).U16(9).U16(kLong).Zeros(kLong);
    }
    padding.Bytes(rhf::SerializeRecord(1, {MessageDirection::Received, CRyvTime(2), u"end"}));
    Bytes file = ByteWriter().Bytes(input).Bytes(padding.Data()).Take();
    if (file.size() >= 8) {
        const uint32_t counted = ByteReader(ByteSpan(file).subspan(4)).U32() + padding.Size();
        const Bytes recordsSize = ByteWriter().U32(counted).Take();
        std::ranges::copy(recordsSize, file.begin() + 4);
    }
    return file;
}

} // namespace

// The last byte of the input says whether the append too walks the file in small pieces, and whether the input is
// also read in front of more than small pieces would cross in good time.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ByteSpan input(data, size);
    const uint8_t last = size == 0 ? 0 : data[size - 1];
    CheckAppend(CheckRead("the file", input, kSmall), kSmall, last % 2 == 1);
    if (last / 2 % 16 == 0)
        CheckRead("the file before long records", Padded(input), kMedium);
    return 0;
}
