#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/msgwnd/history/history_file.h"
#include "app/ui/global_settings.h"
#include "tests/support/program_folder.h"

namespace {

bool SameLines(const CRyvArray<MessageLine>& some, const CRyvArray<MessageLine>& others)
{
    const auto fields = [](const MessageLine& line) { return std::tie(line.kind, line.timeText, line.text); };
    return std::ranges::equal(some, others, {}, fields, fields);
}

// The last lines, however they are found, are the last of all the lines.
bool TailIsLastOf(const HistoryContact& contact, const CRyvArray<MessageLine>& all)
{
    for (const size_t count : {1, 5}) {
        CRyvArray<MessageLine> last, tail;
        CHistoryFile::ReadLast(contact, u"", count, last);
        for (int i = std::max(0, all.GetCount() - static_cast<int>(count)); i < all.GetCount(); ++i)
            tail.Add(all[i]);
        if (!SameLines(last, tail))
            return false;
    }
    return true;
}

// Whatever the file holds, it can be read, and a message appended to it reads back behind every message that could
// be read before, of which none is lost. Before the append and after it, the last lines are the last of them all.
void Check(ByteSpan file)
{
    static const testing_support::ProgramFolder folder;
    const HistoryContact contact{u"k", u"a", u"c", u"", true};
    CHistoryFile::Delete(contact);
    std::filesystem::remove(folder.Path() / "History/k_a_c.rhf.damaged");
    folder.Write("History/k_a_c.rhf", file);

    CRyvArray<MessageLine> before, after;
    CHistoryFile::ReadAll(contact, u"", before);
    if (!TailIsLastOf(contact, before))
        std::abort();
    if (CHistoryFile::AppendMessage(contact, {.HistSaveHist = true}, MessageDirection::Sent, CRyvTime(1), u"new") !=
        HistoryResult::Done)
        std::abort();
    CHistoryFile::ReadAll(contact, u"", after);

    CRyvArray<MessageLine> expected = before;
    expected.Add({.kind = LineKind::Outgoing, .timeText = FormatLineTime(CRyvTime(1)), .text = u"new"});
    if (!SameLines(after, expected) || !TailIsLastOf(contact, after))
        std::abort();
}

// The input followed by records that give no line, many short ones or a few long ones, which its header counts: the
// end of the file is then read in several pieces before the input's bytes are come upon.
Bytes Padded(ByteSpan input, bool shortRecords)
{
    ByteWriter padding;
    for (uint32_t id = 1; padding.Size() < 450'000; ++id) {
        const uint16_t length = shortRecords ? 0 : 60'000;
        padding.U16(1).U32(12 + length).U16(1).U16(4).U32(id).U16(9).U16(length).Zeros(length);
    }
    Bytes file = ByteWriter().Bytes(input).Bytes(padding.Data()).Take();
    if (file.size() >= 8) {
        const uint32_t counted = ByteReader(ByteSpan(file).subspan(4)).U32() + padding.Size();
        const Bytes recordsSize = ByteWriter().U32(counted).Take();
        std::ranges::copy(recordsSize, file.begin() + 4);
    }
    return file;
}

} // namespace

// The last byte of the input says whether it is also tried at the front of a long file, and of which records.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ByteSpan input(data, size);
    Check(input);
    if (const int padding = size == 0 ? 0 : data[size - 1] % 3; padding != 0)
        Check(Padded(input, padding == 1));
    return 0;
}
