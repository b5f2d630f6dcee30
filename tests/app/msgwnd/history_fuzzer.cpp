#include <algorithm>
#include <cstdlib>

#include "app/msgwnd/history/history_file.h"
#include "app/ui/global_settings.h"
#include "tests/support/program_folder.h"

// Whatever the file holds, it can be read, and appending to it loses none of the messages that could be.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const testing_support::ProgramFolder folder;
    const HistoryContact contact{u"k", u"a", u"c", u"", true};
    folder.Write("History/k_a_c.rhf", ByteSpan(data, size));

    CRyvArray<MessageLine> before, after;
    CHistoryFile::ReadAll(contact, u"", before);
    CHistoryFile::AppendMessage(contact, {.HistSaveHist = true}, MessageDirection::Sent, CRyvTime(1), u"new");
    CHistoryFile::ReadAll(contact, u"", after);
    if (std::ranges::mismatch(before, after, {}, &MessageLine::text, &MessageLine::text).in1 != before.end())
        std::abort();
    return 0;
}
