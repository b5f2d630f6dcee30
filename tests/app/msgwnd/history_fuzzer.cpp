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

} // namespace

// Whatever the file holds, it can be read, and a message appended to it reads back behind every message that could
// be read before, of which none is lost. Before the append and after it, the last lines are the last of them all.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const testing_support::ProgramFolder folder;
    const HistoryContact contact{u"k", u"a", u"c", u"", true};
    CHistoryFile::Delete(contact);
    std::filesystem::remove(folder.Path() / "History/k_a_c.rhf.damaged");
    folder.Write("History/k_a_c.rhf", ByteSpan(data, size));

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
    return 0;
}
