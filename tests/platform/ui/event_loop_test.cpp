/*
 * These tests run the real message loop and check the order in which posted work, signals, keys
 * and timers are handled, also while one loop runs inside another. Handlers append to a local list
 * or map, which is compared once the loop has returned. The last test starts an external program
 * and reads back what it was given.
 */
#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "platform/ui/shell.h"
#include "tests/platform/ui/recorder.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <thread>

namespace {

const DialogTemplate kEmpty{1, {}};

TEST(EventLoop, PostedWorkKeepsItsOrderThroughAModalLoopAndIsNotLostAtQuit)
{
    UiDriver ui;
    std::vector<int> order;
    Recorder window;
    window.On(WM_USER, [&](HWND, WPARAM number, LPARAM) { order.push_back(number); });
    const HWND frame = CreateWindow(nullptr, WS_VISIBLE, {}, window.Procedure());

    // This is queued first, so a nested loop handles the work up to 500 entries and the outer loop
    // does the rest. The order must survive the change.
    PostToMainThread([&] { RunModalLoop([&] { return order.size() >= 500; }); });
    // The thread is declared after everything it refers to, so it is joined before any of that is
    // destroyed.
    std::jthread worker{[&] {
        for (int number = 0; number < 1000; number += 2) {
            PostMessage(frame, WM_USER, number);
            // Even numbers travel as window messages and odd ones as calls, so a sorted result
            // proves that both kinds share one order. The number is copied, because the loop will
            // have moved on when the call runs.
            PostToMainThread([&order, number] { order.push_back(number + 1); });
            InvalidateRect(frame);
        }
        PostToMainThread([&] {
            // This call is queued just before the quit request, and 1000 must still appear:
            // quitting doesn't throw away work that is already waiting.
            PostToMainThread([&] { order.push_back(1000); });
            PostQuitMessage(7);
        });
    }};

    EXPECT_EQ(RunMessageLoop(), 7);
    std::vector<int> expected(1001);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(order, expected);
}

TEST(EventLoop, ASignalUnwindsEveryModalLoopBeforeTheQuitHandlerRuns)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        UiDriver ui;
        std::vector<std::string> steps;
        Recorder dialog;
        SetQuitRequestHandler([&] { steps.push_back("quit"); });
        ui.InNextModal([&] {
            std::raise(signal);
            // The condition is never true, so only the signal can end this inner loop, which then
            // returns false.
            steps.push_back(RunModalLoop([] { return false; }) ? "menu chose" : "menu unwound");
        });
        PostToMainThread([&] {
            steps.push_back(DialogBox(kEmpty, {}, nullptr, dialog.Procedure()) == IDCANCEL ? "cancelled" : "ended");
        });

        EXPECT_EQ(RunMessageLoop(), 0);
        // The loops end from the inside out, and the quit handler runs only when none of them is
        // left.
        EXPECT_THAT(steps, ElementsAre("menu unwound", "cancelled", "quit")) << signal;
    }
}

TEST(EventLoop, KeysTypedAheadReachTheDialogThatTheFirstOneOpens)
{
    UiDriver ui;
    Recorder frame, dialog;
    std::u16string typed;
    dialog.On(WM_COMMAND, [&](HWND window, WPARAM command, LPARAM) {
        // The text is read at each command, while the dialog still exists; the value from the last
        // one, IDOK, is what remains.
        typed = Edit(window, 10).GetText();
        if (command == IDOK)
            EndDialog(window, IDOK);
    });
    frame.On(WM_KEYDOWN, [&](HWND window, WPARAM, LPARAM) {
        // The x opens the dialog, whose loop runs inside this handler. The keys still waiting must
        // go to its edit, and the x itself must not.
        DialogBox({1, {EditRow(10, u"Name")}}, {}, window, dialog.Procedure());
    });
    CreateWindow(nullptr, WS_VISIBLE, {}, frame.Procedure());

    ui.Type(u"xAnna\n");
    EXPECT_EQ(typed, u"Anna");
}

TEST(EventLoop, ATimerRepeatsUntilItIsKilled)
{
    UiDriver ui;
    Recorder window;
    std::map<WPARAM, int> ticks;
    window.On(WM_TIMER, [&](HWND handle, WPARAM id, LPARAM) {
        // Timer 1 is killed from within its own second tick, and its count has to stay at 2 while
        // timer 2 goes on.
        if (++ticks[id] == 2 && id == 1)
            KillTimer(handle, 1);
    });
    const HWND frame = CreateWindow(nullptr, 0, {}, window.Procedure());
    SetTimer(frame, 1, 0ms);
    SetTimer(frame, 2, 1h);
    // Setting an id again replaces its period. With the hour still in force the wait below could
    // not see five ticks.
    SetTimer(frame, 2, 2ms);
    EXPECT_TRUE(ui.WaitFor([&] { return ticks[2] >= 5; }));
    EXPECT_EQ(ticks[1], 2);
}

TEST(Desktop, ALinkIsOneArgumentAndNeverAnOptionOrAFile)
{
    UiDriver ui;
    const TempFolder folder;
    const auto opener = folder.Path() / "xdg-open";
    const auto seen = folder.Path() / "xdg-open.seen";
    // The script notes its argument count and first argument. It writes to another name and then
    // renames, so the waiting test can't read a half-written file.
    std::ofstream{opener} << "#!/bin/sh\nprintf '%s|%s\\n' $# \"$1\" >\"$0.new\" && mv \"$0.new\" \"$0.seen\"\n";
    permissions(opener, std::filesystem::perms::owner_all);
    // The folder goes in front of the search path, so this script is found before an installed
    // one.
    setenv("PATH", (folder.Path().string() + ":" + getenv("PATH")).c_str(), true);

    for (const char16_t* text : {u"--help", u"/etc/passwd", u"-x:y", u"./a:b", u""})
        EXPECT_FALSE(OpenLink(text));
    // Shell characters must arrive unchanged and as one argument, which the leading 1 in the
    // expected line confirms.
    EXPECT_TRUE(OpenLink(u"http://a.invalid/$(reboot); 'b c'"));

    ASSERT_TRUE(WaitUntil([&] { return exists(seen); }));
    std::string line;
    std::getline(std::ifstream{seen}, line);
    EXPECT_EQ(line, "1|http://a.invalid/$(reboot); 'b c'");
}

} // namespace
