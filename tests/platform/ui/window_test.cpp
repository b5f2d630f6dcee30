/*
 * These tests create windows under a frame and check which of them receives each message as the
 * driver taps, types, resizes and destroys. Every window under study has a Recorder as its
 * procedure, and the exact list of logged messages shows both what arrived and what did not.
 * Several handlers destroy windows or start modal loops while a message is being handled, which
 * the window code has to survive.
 */
#include "platform/ui/application.h"
#include "platform/ui/drawing.h"
#include "platform/ui/shell.h"
#include "tests/platform/ui/recorder.h"

namespace {

constexpr WindowStyle kChild = WS_CHILD | WS_VISIBLE;
const std::vector<UINT> kStylus{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_MOUSEMOVE, WM_CONTEXTMENU};

class Windows : public testing::Test {
protected:
    UiDriver ui;
    // The driver makes the frame, so it must be declared first.
    const HWND frame = ui.CreateFrame();
};

TEST_F(Windows, DestroyingTakesChildrenAndOwnedWindowsAndLeavesHarmlessHandles)
{
    Recorder child{{WM_DESTROY, WM_TIMER, WM_USER}};
    Recorder owned{{WM_DESTROY}};
    const HWND inner = CreateWindow(frame, kChild, {0, 0, 50, 50}, child.Procedure());
    const HWND popup = CreateWindow(inner, WS_POPUP | WS_VISIBLE, {0, 0, 50, 50}, owned.Procedure());
    // A popup can't be owned by a child window, so its owner is the frame around that child.
    EXPECT_EQ(GetParent(popup), frame);
    // A timer and a posted message are left pending on purpose. Neither may arrive once the window
    // is destroyed.
    SetTimer(inner, 1, 1ms);
    PostMessage(inner, WM_USER);

    DestroyWindow(frame);
    ui.Settle();

    EXPECT_THAT(child.TakeMessages(), ElementsAre(WM_DESTROY));
    EXPECT_THAT(owned.TakeMessages(), ElementsAre(WM_DESTROY));
    // A destroyed handle can't be a parent, isn't given to the next window, and has an empty
    // rectangle.
    EXPECT_FALSE(CreateWindow(inner, kChild, {}, child.Procedure()));
    EXPECT_NE(ui.CreateFrame(), frame);
    EXPECT_EQ(GetWindowRect(inner), RECT{});
}

TEST_F(Windows, AWindowMayBeDestroyedInAModalLoopThatItsOwnHandlerRuns)
{
    Recorder child{kStylus};
    // The handler stays in its loop until its own window is gone, then returns into code that was
    // dispatching to that window. The handle is copied for the loop's condition.
    child.On(WM_LBUTTONDOWN, [&](HWND window, WPARAM, LPARAM) { RunModalLoop([=] { return !IsWindow(window); }); });
    const HWND window = CreateWindow(frame, kChild, {0, 0, 50, 50}, child.Procedure());
    ui.InNextModal([&] {
        DestroyWindow(window);
        ui.Settle();
    });
    ui.Tap(window);
    // The pen's release finds no window any more and is not logged.
    EXPECT_THAT(child.TakeMessages(), ElementsAre(WM_LBUTTONDOWN));
}

TEST_F(Windows, FramesFollowTheScreenAndFullScreenIsTheirOwn)
{
    Recorder top{{WM_SIZE, WM_SETTINGCHANGE}};
    const HWND window = CreateWindow(frame, WS_VISIBLE, {}, top.Procedure());
    SetWindowText(frame, u"<b>Owner</b>");
    // The screen is 240 by 320, with 26 taken at the top and 26 at the bottom, so a frame spans 26
    // to 294. The new frame has no title and shows its owner's, with the tags as plain text.
    EXPECT_EQ(GetWindowRect(window), (RECT{0, 26, 240, 294}));
    EXPECT_TRUE(ui.Shows(u"<b>Owner</b>"));

    ui.ResizeScreen({320, 240});
    EXPECT_THAT(top.TakeMessages(), ElementsAre(WM_SIZE, WM_SETTINGCHANGE));
    SHFullScreen(window, true);
    // Full screen takes the strip at the top but not the one at the bottom: 240 less 26 is 214.
    EXPECT_EQ(GetWindowRect(window), (RECT{0, 0, 320, 214}));
    EXPECT_FALSE(ui.Shows(u"<b>Owner</b>"));

    ShowWindow(window, false);
    // The owner never asked for full screen, so it still starts at 26 and its title returns.
    EXPECT_EQ(GetWindowRect(frame), (RECT{0, 26, 320, 214}));
    EXPECT_TRUE(ui.Shows(u"<b>Owner</b>"));
}

TEST_F(Windows, TheFrontFrameHasTheSoftKeysAndGetsItsFocusBack)
{
    Recorder back{{WM_COMMAND, WM_ACTIVATE}}, field, front{{WM_COMMAND}};
    const HWND lower = CreateWindow(nullptr, WS_VISIBLE, {}, back.Procedure());
    const HWND focused = CreateWindow(lower, kChild, {}, field.Procedure());
    SetFocus(focused);
    // The left key sends 10 and the right one 11, but the right one is disabled.
    SHCreateMenuBar(lower, 10, 11).Enable(1, false);
    const HWND upper = CreateWindow(lower, WS_VISIBLE, {}, front.Procedure());
    SHCreateMenuBar(upper, 20, 21).SetCaption(1, u"Right");
    SHInitDialog(upper, TitleButton::Ok);

    SetForegroundWindow(lower);
    EXPECT_EQ(GetForegroundWindow(), upper) << "an owned window stays above its owner";
    // The soft key, the tapped caption and the title button all reach the upper frame, as 20, 21
    // and IDOK.
    ui.Key(VK_TSOFT1);
    ui.TapText(u"Right");
    ui.TapText(u"OK");
    EXPECT_THAT(front.TakeWParams(), ElementsAre(20, 21, IDOK));

    DestroyWindow(upper);
    ui.Key(VK_TSOFT1);
    ui.Key(VK_TSOFT2);
    // The lower frame is activated when created, deactivated when the upper one opens and
    // activated again when that is destroyed. Then its left key sends 10, and the disabled right
    // key sends nothing.
    EXPECT_THAT(back.TakeWParams(), ElementsAre(WA_ACTIVE, WA_INACTIVE, WA_ACTIVE, 10));
    EXPECT_EQ(GetFocus(), focused);
}

TEST_F(Windows, OnlyAWindowThatAsksGetsDoubleTaps)
{
    Recorder plain{kStylus}, asking{kStylus};
    ui.DoubleTap(CreateWindow(frame, kChild, {0, 0, 50, 50}, plain.Procedure()), {5, 5});
    ui.DoubleTap(CreateWindow(frame, kChild | CS_DBLCLKS, {50, 0, 99, 50}, asking.Procedure()), {5, 5});
    EXPECT_THAT(plain.TakeMessages(), ElementsAre(WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP));
    // With CS_DBLCLKS the double click takes the place of the second button press; without it the
    // window sees two ordinary taps.
    EXPECT_THAT(asking.TakeMessages(), ElementsAre(WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP));
}

TEST_F(Windows, MovesFromOutsideArriveOnlyWithTheCapture)
{
    Recorder child{{WM_MOUSEMOVE}};
    const HWND window = CreateWindow(frame, kChild | WS_BORDER, {50, 50, 99, 99}, child.Procedure());
    ui.PenDown(window, {5, 5});
    // The pen went down inside, but that alone doesn't capture it, so a move outside is not
    // delivered.
    ui.PenMove(window, {-20, -30});
    EXPECT_THAT(child.TakeMessages(), IsEmpty());

    SetCapture(window);
    ui.PenMove(window, {-20, -30});
    // Positions are relative to the client area and may be negative, so the signs must survive the
    // packing into lParam.
    EXPECT_EQ(PointFromParam(child.Last().lParam), (POINT{-20, -30}));
    ui.PenUp(window, {});
}

TEST_F(Windows, TheRightButtonAndALongPressSelectFirstAndThenAskForTheMenu)
{
    Recorder child{kStylus};
    child.On(WM_LBUTTONDOWN, [](HWND window, WPARAM, LPARAM) { SHRecognizeGesture(window); });
    const HWND window = CreateWindow(frame, kChild, {0, 0, 99, 99}, child.Procedure());

    ui.TapAndHold(window, {7, 8});
    // The menu request carries screen coordinates, unlike the button messages. It is checked first
    // because taking the messages clears the log.
    EXPECT_EQ(PointFromParam(child.Last().lParam), ClientToScreen(window, {7, 8}));
    EXPECT_THAT(child.TakeMessages(), ElementsAre(WM_LBUTTONDOWN, WM_CONTEXTMENU));

    // Holding the pen down long enough is enough in itself. No release is logged once the menu has
    // been asked for.
    ui.PenDown(window, {7, 8});
    EXPECT_TRUE(ui.WaitFor([&] { return child.Last().message == WM_CONTEXTMENU; }));
    ui.PenUp(window, {7, 8});
    EXPECT_THAT(child.TakeMessages(), ElementsAre(WM_LBUTTONDOWN, WM_CONTEXTMENU));

    SetFocus(window);
    ui.Key(VK_APPS);
    // The key asks for the menu without any button press before it.
    EXPECT_THAT(child.TakeMessages(), ElementsAre(WM_CONTEXTMENU));
}

TEST_F(Windows, TheReleaseOfATapThatDismissedAPopupReachesNobody)
{
    Recorder below{kStylus}, menu{{WM_KEYDOWN}};
    const HWND window = CreateWindow(frame, kChild, {0, 0, 99, 99}, below.Procedure());
    menu.On(WM_LBUTTONDOWN, [&](HWND popup, WPARAM, LPARAM) {
        DestroyWindow(popup);
        // The popup is gone and the window below now has the capture, so the release of this same
        // tap would go there if it weren't dropped.
        SetCapture(window);
    });
    // The popup has the capture, so it gets the tap although that lands outside it.
    SetCapture(CreateWindow(frame, WS_POPUP | WS_VISIBLE, {150, 150, 200, 200}, menu.Procedure()));

    ui.Key(VK_TSOFT1);
    ui.Tap(window);
    EXPECT_THAT(menu.TakeWParams(), ElementsAre(VK_TSOFT1));
    EXPECT_THAT(below.TakeMessages(), IsEmpty());
}

TEST_F(Windows, KeysPassTheHookAndArriveAsCodesAndCharacters)
{
    Recorder child{{WM_KEYDOWN, WM_CHAR}};
    SetFocus(CreateWindow(frame, kChild, {}, child.Procedure()));
    // Returning true uses the key up, so the volume key is missing from the list below.
    SetKeyboardHook([](int key) { return key == VK_TVOLUMEUP; });

    ui.Key(VK_TVOLUMEUP);
    ui.Key('C', VK_CONTROL);
    EXPECT_TRUE(IsKeyDown(VK_CONTROL));
    ui.Type(u"a\n😀");
    // Ctrl+C gives a key code but no character here. Typing gives a code and then a character, and
    // the emoji, which has no key, gives code 0 and its two surrogates.
    EXPECT_THAT(child.TakeWParams(), ElementsAre('C', 'A', 'a', VK_RETURN, '\r', 0, 0xD83D, 0xDE00));
}

TEST_F(Windows, AScrollBarNarrowsTheClientAndCarriesWidePositions)
{
    Recorder child{{WM_SIZE, WM_VSCROLL}};
    const HWND window = CreateWindow(frame, kChild | WS_VSCROLL, {0, 0, 100, 200}, child.Procedure());
    // A page of 200 covers the range 0 to 199, so there is nothing to scroll: the position becomes
    // 0 and no bar takes up room.
    SetScrollInfo(window, {0, 199, 200, 5});
    EXPECT_EQ(GetScrollPos(window), 0);
    EXPECT_EQ(GetClientRect(window).Width(), 100);

    SetScrollInfo(window, {0, 1'000'000, 200, 2'000'000});
    // The last position still shows a full page: 1,000,000 - 200 + 1 = 999,801. The bar takes 13
    // of the 100, which causes the single WM_SIZE.
    EXPECT_EQ(GetScrollPos(window), 999'801);
    EXPECT_EQ(GetClientRect(window).Width(), 87);
    EXPECT_THAT(child.TakeMessages(), ElementsAre(WM_SIZE));

    ui.Wheel(window, {5, 5}, -1);
    // The client ends at 87, so 93 is on the bar, and 20 is above the thumb, which pages up. The
    // wheel step before it counts as three lines.
    ui.Tap(window, {93, 20});
    EXPECT_THAT(child.TakeWParams(), ElementsAre(SB_LINEUP, SB_LINEUP, SB_LINEUP, SB_PAGEUP));

    ui.PenDown(window, {93, 190});
    ui.PenMove(window, {93, 101});
    EXPECT_EQ(child.Last().wParam, SB_THUMBTRACK);
    // The position comes whole in lParam. Half a million would not fit into 16 bits.
    EXPECT_NEAR(child.Last().lParam, 500'000, 5'000);
    ui.PenUp(window, {93, 101});
}

TEST_F(Windows, APatternRunsOnFromOneWindowIntoTheNext)
{
    const uint32_t stripes[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    const Brush brush{Bitmap{{3, 1}, stripes}};
    Recorder child;
    child.On(WM_PAINT, [&](HWND window, WPARAM, LPARAM dc) {
        RecordFromParam<DC>(dc).FillRect(GetClientRect(window), brush);
        RecordFromParam<DC>(dc).GradientFill({10, 0, 20, 50}, RGB(255, 0, 0), RGB(0, 0, 255));
    });
    const HWND window = CreateWindow(frame, kChild, {4, 90, 50, 140}, child.Procedure());
    // The window starts at x 4, and 4 modulo 3 is 1, the green stripe. The pattern is not
    // restarted at the window's own corner.
    EXPECT_EQ(ui.ColorAt(window, {0, 0}), RGB(0, 255, 0));
    // The gradient runs from top to bottom, so row 0 is nearly pure red and row 49 nearly pure
    // blue.
    EXPECT_GT(GetRValue(ui.ColorAt(window, {15, 0})), 245);
    EXPECT_GT(GetBValue(ui.ColorAt(window, {15, 49})), 245);
}

TEST_F(Windows, TheTitleIconAnswersATapUntilItIsHidden)
{
    int taps = 0;
    ShowTitleIcon({}, [&] {
        // The icon is hidden from inside its own handler, which goes on to use its captures, so
        // the handler must outlive this call.
        HideTitleIcon();
        ++taps;
    });
    ui.Tap(nullptr, {230, 12});
    ui.Tap(nullptr, {230, 12});
    EXPECT_EQ(taps, 1);
}

} // namespace
