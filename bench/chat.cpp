/*
 * Measures how the message log, the history file and the chat window bear up as their contents
 * grow. Most benchmarks run on a small and a large amount, and the ratios at the end pair them by
 * name. They share one contact, kContact: Store and StoreRecords write its history file, and the
 * log, chat and viewer benchmarks build on a Screen. A Screen or a ProgramFolder has to exist
 * before any history is stored. Some benchmarks report bytes where the library expects seconds.
 */
#include "app/msgwnd/history/history_format.h"
#include "app/msgwnd/history_dlg.h"
#include "app/msgwnd/msg_window.h"
#include "bench/support/ratio.h"
#include "platform/file.h"
#include "tests/support/app_ui.h"
#include "tests/support/bytes_read.h"

namespace {

// A screen with the skin and the smilies, and the default settings of the message window.
struct Screen : test::AppUiTest {
    using AppUiTest::ui;

    Screen() : AppUiTest({360, 560}) {}
    // GoogleTest leaves this pure virtual; it is defined so that the fixture can be made as a
    // plain object, outside a test.
    void TestBody() override {}

    std::unique_ptr<CMsgLogView> MakeLog(int lines);

    // Made after the base class, whose ui it uses, and before anything that needs a parent window.
    HWND frame = ui.CreateFrame();
    CMsgWndSettings settings;
};

CRyvString Sentence(int number)
{
    // The number keeps the texts apart, and the Russian words bring in characters beyond ASCII.
    return u"Message " + CRyvString(number) + u", с русскими словами, long enough to take a second line of the log";
}

MessageLine Line(CRyvString text)
{
    return {.stateIcon = SkinImage::MessageIn, .name = u"Alice", .timeText = u"(noon)", .text = std::move(text)};
}

std::unique_ptr<CMsgLogView> Screen::MakeLog(int lines)
{
    auto log = CreateMsgLogView(frame, GetClientRect(frame), settings, nullptr, LogMode::Chat);
    for (int i = 0; i < lines; ++i)
        log->AddMessages({Line(i % 10 ? Sentence(i) : u":-)")});
    ui.Settle();
    return log;
}

const HistoryContact kContact{u"Tuk", u"100001", u"100002", u"Alice", true};

void Store(int records)
{
    const CHistorySettings options{.HistSaveHist = true};
    // Times and texts start from 0 in each call: Store(1) after Store(100'000) adds one more
    // record like the first.
    for (int i = 0; i < records; ++i)
        CHistoryFile::AppendMessage(kContact, options, MessageDirection::Received, CRyvTime(i), Sentence(i));
}

// The log is made anew for each batch, so that it stays about as long as the benchmark's name says.
void AddLines(benchmark::State& state)
{
    constexpr int kBatch = 50;
    Screen screen;
    std::unique_ptr<CMsgLogView> log;
    for (auto _ : state) {
        state.PauseTiming();
        // The old log goes before the new one is made, so the frame never holds two.
        log.reset();
        log = screen.MakeLog(state.range(0));
        state.ResumeTiming();
        // A batch takes the log from 100 lines to 150. Were the log kept, ten batches would leave
        // it at 600, no longer near the size being measured.
        for (int i = 0; i < kBatch; ++i)
            log->AddMessages({Line(i % 10 ? Sentence(i) : u":-)")});
    }
}
// The count is fixed because making the log is not timed: left to itself, the library would add
// iterations until the timed part was long enough, and repeat the long preparation for each.
BENCHMARK(AddLines)->Arg(100)->Arg(10'000)->Iterations(10);

void Repaint(benchmark::State& state)
{
    Screen screen;
    const auto log = screen.MakeLog(state.range(0));
    for (auto _ : state)
        log->RedrawNow();
}
BENCHMARK(Repaint)->Arg(100)->Arg(10'000);

void LayOutMessage(benchmark::State& state)
{
    Screen screen;
    const auto log = screen.MakeLog(0);
    CRyvString text;
    // Whole sentences are added until the text is long enough, each numbered with the length so
    // far, which keeps them different. The surplus is cut off below, so the message has exactly
    // the length asked for.
    while (text.GetLength() < state.range(0))
        text += Sentence(text.GetLength());
    log->AddMessages({Line(text.Left(state.range(0)))});
    for (auto _ : state)
        log->Relayout();
}
BENCHMARK(LayOutMessage)->Arg(2'000)->Arg(20'000);

void AppendToHistory(benchmark::State& state)
{
    const ProgramFolder folder;
    Store(state.range(0));
    // The file grows by a record each time. With the fixed 1,000 iterations it ends at 1,000
    // records in one case and at 101,000 in the other.
    for (auto _ : state)
        Store(1);
}
BENCHMARK(AppendToHistory)->Arg(0)->Arg(100'000)->Iterations(1000);

void OpenViewer(benchmark::State& state)
{
    Screen screen;
    Store(state.range(0));
    for (auto _ : state) {
        // Has to be arranged beforehand, because DoModal does not return until the dialog is
        // closed.
        screen.ui.InNextModal([&] { screen.ui.Key(VK_ESCAPE); });
        CHistoryDlg(kContact, screen.settings).DoModal(screen.frame);
    }
}
BENCHMARK(OpenViewer)->Arg(5'000)->Arg(50'000)->Iterations(3);

// A message window whose owner does nothing.
struct Chats : IMsgWindowOwner {
    bool SendText(CMsgWindow&, ContactId, const CRyvString&) override { return true; }
    void AddMenuItems(CMsgWindow&, ContactId, CPopupMenu&) override {}
    void TabRead(CMsgWindow&, ContactId) override {}
    void ShowContactDetails(CMsgWindow&, ContactId) override {}
};

constexpr ContactId kAlice = 0x80000001;

// As many as the main window asks for with the default settings.
constexpr size_t kChatLines = 4;

// As the main window opens a chat: a tab, and in it the end of the history.
void OpenChatOn(Screen& screen, CMsgWindow& window)
{
    window.AddTab(kAlice, u"Alice", {SkinImage::Online});
    CRyvArray<MessageLine> lines;
    // Reads from the file that Store or StoreRecords has written for the same contact.
    CHistoryFile::ReadLast(kContact, window.GetYourName(), kChatLines, lines);
    window.AddMessages(kAlice, lines);
    window.Show(true);
    screen.ui.Settle();
}

void OpenChat(benchmark::State& state)
{
    Screen screen;
    Chats chats;
    const auto window = CreateMsgWindow(screen.frame, chats);
    Store(state.range(0));
    for (auto _ : state) {
        OpenChatOn(screen, *window);
        state.PauseTiming();
        // Closing the tab is kept out of the time, and lets the next round open the chat as a new
        // tab under the same id.
        window->RemoveTab(window->GetCurrentTabId());
        screen.ui.Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenChat)->Arg(100)->Arg(100'000)->Iterations(20);

void OpenChatBytesRead(benchmark::State& state)
{
    Screen screen;
    Chats chats;
    const auto window = CreateMsgWindow(screen.frame, chats);
    Store(state.range(0));
    for (auto _ : state) {
        // Taken after the history has been stored and the window made, so what those read is left
        // out.
        const uint64_t before = BytesRead();
        OpenChatOn(screen, *window);
        // The difference in bytes goes in as if it were seconds; the ratio that uses it is marked
        // as Bytes.
        state.SetIterationTime(static_cast<double>(BytesRead() - before));
        window->RemoveTab(window->GetCurrentTabId());
        screen.ui.Settle();
    }
}
BENCHMARK(OpenChatBytesRead)->Arg(100'000)->UseManualTime()->Iterations(3);

// Files that this program never writes, as damage or another program could leave them.
constexpr size_t kDamagedFileSize = 50 << 20;

void StoreRecords(const ByteWriter& records, uint32_t count)
{
    rhf::RhfHeader header;
    // The header has to agree with the records that follow. Ids run from 1 to count, so the last
    // id and the number of messages are the same value.
    header.recordsSize = records.Size();
    header.messageCount = header.lastMessageId = count;
    ByteWriter file;
    // The order is fixed: header, contact name, alias, records. The file is put together here
    // because CHistoryFile would not write such contents.
    file.Bytes(rhf::SerializeHeader(header)).Bytes(rhf::SerializeString(kContact.contactName));
    file.Bytes(rhf::SerializeString(kContact.alias)).Bytes(records.Data());
    platform::ReplaceFile(CHistoryFile::GetPath(kContact), file.Data());
}

// Records that are whole but give no line: each holds its id, and no time, flags or text.
void StoreWithoutLines()
{
    ByteWriter records;
    uint32_t count = 0;
    // A record takes 2 + 4 + 2 + 2 + 4 = 14 bytes. The 8 matches the bytes that come after it, 2 +
    // 2 + 4, and the 4 matches the id. The loop stops at the first size that reaches 52,428,800
    // bytes, which is after 3,744,915 records.
    while (records.Size() < kDamagedFileSize)
        records.U16(1).U32(8).U16(1).U16(4).U32(++count);
    StoreRecords(records, count);
}

// Messages whose texts end in what looks like a record.
void StoreRecordsInTexts()
{
    const Bytes inside = rhf::SerializeRecord(1, {MessageDirection::Sent, CRyvTime(5), u"inside"});
    ByteWriter records;
    uint32_t count = 0;
    while (records.Size() < kDamagedFileSize) {
        CRyvString text = Sentence(count);
        // Each byte becomes one character with the same value. The bytes are unsigned, so 0x80
        // stays 0x80 and is not widened to 0xFF80.
        for (const uint8_t byte : inside)
            text += static_cast<char16_t>(byte);
        records.Bytes(rhf::SerializeRecord(++count, {MessageDirection::Received, CRyvTime(count), text}));
    }
    StoreRecords(records, count);
}

// These values are passed as benchmark arguments and so end up in the names: "/0" is kWithoutLines
// and "/1" is kRecordsInTexts. Reordering them would make the ratios below compare the wrong runs.
enum Damage { kWithoutLines, kRecordsInTexts };

void StoreDamaged(int damage)
{
    damage == kWithoutLines ? StoreWithoutLines() : StoreRecordsInTexts();
}

// The window has shown a chat before, as it has when the user opens one.
void WarmUp(Screen& screen, CMsgWindow& window)
{
    OpenChatOn(screen, window);
    window.RemoveTab(window.GetCurrentTabId());
    screen.ui.Settle();
}

void OpenDamagedChat(benchmark::State& state)
{
    Screen screen;
    Chats chats;
    const auto window = CreateMsgWindow(screen.frame, chats);
    // Comes before the damaged file is stored, so that the single timed opening does not include
    // the cost of showing the window for the first time.
    WarmUp(screen, *window);
    StoreDamaged(state.range(0));
    for (auto _ : state) {
        OpenChatOn(screen, *window);
        state.PauseTiming();
        window->RemoveTab(window->GetCurrentTabId());
        screen.ui.Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenDamagedChat)->Arg(kWithoutLines)->Iterations(1);

void ReadDamagedWhole(benchmark::State& state)
{
    const ProgramFolder folder;
    StoreDamaged(state.range(0));
    for (auto _ : state) {
        CRyvArray<MessageLine> lines;
        CHistoryFile::ReadAll(kContact, u"", lines);
    }
}
BENCHMARK(ReadDamagedWhole)->Arg(kWithoutLines)->Iterations(1);

// In place of its time, the bytes that a read of the damaged file takes.
template <class Read>
void MeasureBytesRead(benchmark::State& state, Read read)
{
    const ProgramFolder folder;
    StoreDamaged(state.range(0));
    for (auto _ : state) {
        CRyvArray<MessageLine> lines;
        // Each round reads into an empty array, and only reads made inside the inner call are
        // counted.
        state.SetIterationTime(static_cast<double>(BytesReadBy([&] { read(lines); })));
    }
}

// What the chat reads of the file, as it is opened: the window's own reads do not count.
void ChatLinesBytesRead(benchmark::State& state)
{
    // Asks for the same number of lines as OpenChatOn, but without a window.
    MeasureBytesRead(state, [](auto& lines) { CHistoryFile::ReadLast(kContact, u"", kChatLines, lines); });
}
BENCHMARK(ChatLinesBytesRead)->Arg(kWithoutLines)->Arg(kRecordsInTexts)->UseManualTime()->Iterations(1);

void ReadDamagedWholeBytesRead(benchmark::State& state)
{
    MeasureBytesRead(state, [](auto& lines) { CHistoryFile::ReadAll(kContact, u"", lines); });
}
BENCHMARK(ReadDamagedWholeBytesRead)->Arg(kWithoutLines)->UseManualTime()->Iterations(1);

void DamagedFileSize(benchmark::State& state)
{
    const ProgramFolder folder;
    StoreDamaged(state.range(0));
    for (auto _ : state)
        state.SetIterationTime(std::filesystem::file_size(CHistoryFile::GetPath(kContact).ToUtf8()));
}
BENCHMARK(DamagedFileSize)->Arg(kRecordsInTexts)->UseManualTime()->Iterations(1);

// The size of the file that the chat is opened on.
void HistoryFileSize(benchmark::State& state)
{
    const ProgramFolder folder;
    // Stores the same records as OpenChatBytesRead does, so this is the size of the file read
    // there.
    Store(state.range(0));
    for (auto _ : state)
        state.SetIterationTime(std::filesystem::file_size(CHistoryFile::GetPath(kContact).ToUtf8()));
}
BENCHMARK(HistoryFileSize)->Arg(100'000)->UseManualTime()->Iterations(1);

const bench::Ratio kAdd("Log: adding lines to 10,000 / to 100", "AddLines/10000", "AddLines/100", 1.5);
const bench::Ratio kRepaint("Log: repainting 10,000 lines / 100", "Repaint/10000", "Repaint/100", 1.5);
const bench::Ratio kLayOut("Log: laying out 20,000 characters / 2,000", "LayOutMessage/20000", "LayOutMessage/2000",
                           12);
const bench::Ratio kAppend("History: appending to 100,000 records / to none", "AppendToHistory/100000",
                           "AppendToHistory/0", 1.5);
const bench::Ratio kOpenChat("History: opening a chat on 100,000 records / on 100", "OpenChat/100000", "OpenChat/100",
                             1.5);
// Both figures are bytes, so the quotient is the share of the file that opening a chat reads.
const bench::Ratio kChatBytes("History: bytes read opening a chat on 100,000 records / the file",
                              "OpenChatBytesRead/100000", "HistoryFileSize/100000", 0.05, bench::Ratio::Unit::Bytes);
const bench::Ratio kDamagedChat("History: opening a chat on 50 MB without lines / reading it whole",
                                "OpenDamagedChat/0", "ReadDamagedWhole/0", 1);
const bench::Ratio kDamagedChatBytes("History: bytes read for a chat on 50 MB without lines / reading it whole",
                                     "ChatLinesBytesRead/0", "ReadDamagedWholeBytesRead/0", 1,
                                     bench::Ratio::Unit::Bytes);
const bench::Ratio kTextsChatBytes("History: bytes read for a chat on 50 MB of records in texts / the file",
                                   "ChatLinesBytesRead/1", "DamagedFileSize/1", 1, bench::Ratio::Unit::Bytes);
const bench::Ratio kOpen("History: opening 50,000 records / 5,000", "OpenViewer/50000", "OpenViewer/5000", 12);

} // namespace
