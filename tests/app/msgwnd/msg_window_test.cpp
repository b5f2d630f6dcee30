/*
 * Drives a message window with simulated pen strokes, keys and menu picks, then checks its
 * controls, its tabs and what its owner is told. The fixture is itself that owner, so texts to
 * send and tabs marked read arrive in its vectors. Actions for a modal menu or dialog are queued
 * with InNextModal before the call that opens it. The helpers look up the current tab's page, log
 * and input afresh at each call, so they follow the window when a tab comes or goes.
 */
#include "app/msgwnd/msg_window.h"

#include "app/msgwnd/history_dlg.h"
#include "app/msgwnd/settings_dlg.h"
#include "app/msgwnd/volume_keys.h"
#include "platform/ui/dialog.h"
#include "tests/support/app_ui.h"

namespace {

constexpr ContactId kAnn = 0x80000001;
constexpr ContactId kBob = 0x80000002;

MessageLine Line(const CRyvString& text)
{
    return {.stateIcon = SkinImage::MessageIn, .name = u"Ann", .timeText = u"(noon)", .text = text};
}

class MsgWindow : public test::AppUiTest, public IMsgWindowOwner {
protected:
    MsgWindow()
    {
        window->AddTab(kAnn, u"Ann's tab", {SkinImage::Online});
        window->Show(true);
        ui.Settle();
    }

    bool SendText(CMsgWindow&, ContactId, const CRyvString& text) override
    {
        // Refused texts are recorded too, so sent holds attempts and not just successes.
        sent.push_back(text);
        return online;
    }
    void AddMenuItems(CMsgWindow&, ContactId, CPopupMenu&) override {}
    void TabRead(CMsgWindow&, ContactId contact) override { read.push_back(contact); }
    void ShowContactDetails(CMsgWindow&, ContactId) override {}

    CChatPage& Page() const { return static_cast<CChatPage&>(*window->FindTab(window->GetCurrentTabId())->page); }
    CMsgLogView& Log() const { return Page().GetLog(); }
    // The input is found as the tab stop that follows the log, so a new tab stop between the two
    // would mislead the tests that use it.
    MultiLineEdit Input() const { return MultiLineEdit(GetNextDlgTabItem(*window, Log(), false)); }
    CRyvString InputText() const { return Input().GetText(); }
    CMsgWndSettings& Settings() const { return window->GetSettings(); }

    void FillLog()
    {
        for (int i = 0; i < 50; ++i)
            window->AddMessage(kAnn, Line(u"line " + CRyvString(i)));
    }

    void Choose(std::u16string_view item, const std::function<void()>& openMenu)
    {
        ui.InNextModal([&] { ui.TapText(item); });
        openMenu();
    }

    // The path needs at least one point. The first gets the pen down and a move of no distance,
    // the last one the pen up. The log takes a drag that sets off sideways as a selection and one
    // that sets off up or down as scrolling.
    void Drag(HWND view, std::initializer_list<POINT> path)
    {
        ui.PenDown(view, *path.begin());
        for (const POINT point : path)
            ui.PenMove(view, point);
        ui.PenUp(view, *std::rbegin(path));
    }

    void Press(int key, int times, int modifier = 0)
    {
        while (times-- > 0)
            ui.Key(key, modifier);
    }

    bool online = true;
    std::vector<CRyvString> sent;
    std::vector<ContactId> read;
    // Declared after the members its callbacks use, so they exist before the window is created and
    // are destroyed after it.
    std::unique_ptr<CMsgWindow> window = CreateMsgWindow(ui.CreateFrame(), *this);
};

TEST_F(MsgWindow, TheInputIsClearedOnlyWhenItsTextWasAccepted)
{
    online = false;
    ui.Type(u"Привет 😀");
    ui.Key(VK_RETURN);
    EXPECT_EQ(InputText(), u"Привет 😀");

    online = true;
    // The first Enter sends and clears the text; the second finds the input empty and must add
    // nothing. That leaves one refused and one accepted attempt in sent.
    Press(VK_RETURN, 2);
    EXPECT_EQ(InputText(), u"");
    EXPECT_EQ(sent, std::vector<CRyvString>(2, u"Привет 😀"));
}

TEST_F(MsgWindow, PastingReachesTheInputFromWhereverTypingDoes)
{
    SetClipboardText(u"ab");
    ui.Key('V', VK_CONTROL);
    ui.Key('V', VK_CONTROL);
    ui.Tap(Log());
    ui.Key(VK_INSERT, VK_SHIFT);
    EXPECT_EQ(InputText(), u"ababab");
}

TEST_F(MsgWindow, OneLineBreakAtTheEndIsNotSent)
{
    // A CR LF pair counts as one break, so "a\r\n\r\n" loses one pair and keeps the other. A lone
    // "\n" is still sent, as an empty text.
    for (const auto* text : {u"ab\r\n", u"ab\n", u"a\r\n\r\n", u"\n"}) {
        Input().SetText(text);
        window->SendInput();
    }
    EXPECT_EQ(sent, (std::vector<CRyvString>{u"ab", u"ab", u"a\r\n", u""}));
}

TEST_F(MsgWindow, TheInputGrowsUpToItsLimitAndTheLogKeepsItsEndInView)
{
    FillLog();
    Settings().sendOnEnter = false;
    std::vector<int> heights;
    // Each height is taken before Enter adds the next break, so heights[i] belongs to i + 1 lines.
    // The fourth line must no longer change the height.
    for (int line = 0; line < 4; ++line) {
        ui.Type(u"x");
        heights.push_back(GetWindowRect(Input()).Height());
        ui.Key(VK_RETURN);
    }
    EXPECT_LT(heights[0], heights[1]);
    EXPECT_LT(heights[1], heights[2]);
    EXPECT_EQ(heights[2], heights[3]);
    EXPECT_TRUE(ui.Shows(u"line 49"));

    window->SendInput();
    EXPECT_EQ(GetWindowRect(Input()).Height(), heights[0]);
}

TEST_F(MsgWindow, AMessageIsReadOnlyInTheTabThatCanBeSeen)
{
    window->AddTab(kBob, u"Bob", {SkinImage::Online});
    read.clear();
    window->AddMessage(kAnn, Line(u"a"));
    window->AddMessage(kBob, Line(u"b"));
    EXPECT_EQ(window->FindTab(kAnn)->blinkImage, SkinImage::MessageIn);
    EXPECT_EQ(window->FindTab(kBob)->blinkImage, kNoImage);

    ui.Key(VK_TSOFT1);
    EXPECT_FALSE(window->IsVisible());
    // kBob's tab is still the current one, but the window is hidden, so this message stays unread
    // and read keeps its single entry.
    window->AddMessage(kBob, Line(u"c"));
    EXPECT_EQ(window->FindTab(kBob)->blinkImage, SkinImage::MessageIn);
    EXPECT_EQ(read, std::vector{kBob});

    window->Show(true);
    Choose(u"Close", [&] { ui.Key(VK_TSOFT2); });
    // After Close the window must stay away even when asked to show, whereas the soft key above
    // hid it and kept its tabs.
    window->Show(true);
    EXPECT_FALSE(window->IsVisible() || window->HasTab(kAnn));
}

TEST_F(MsgWindow, ATabThatGoesWhileTheWindowIsHiddenLeavesItsNeighbourUnread)
{
    window->AddTab(kBob, u"Bob", {SkinImage::Online});
    window->Show(false);
    window->AddMessage(kAnn, Line(u"unseen"));
    read.clear();
    // Removing the current tab brings its neighbour to the front, which must not count as reading
    // it while the window is hidden.
    window->RemoveTab(kBob);
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(window->FindTab(kAnn)->blinkImage, SkinImage::MessageIn);

    window->Show(true);
    EXPECT_TRUE(ui.Shows(u"unseen"));
}

TEST_F(MsgWindow, ASelectionIsCopiedAndQuoted)
{
    window->AddMessage(kAnn, Line(u"one\ntwo"));
    // The selection takes in the name as well and outlasts the menu, so Copy and Quote work on the
    // same text. A copied selection has " : " after the name, while Copy all writes ": ".
    Drag(Log(), {{1, 3}, {100, 3}, {200, 100}});
    const auto hold = [&] { ui.TapAndHold(Log(), {50, 50}); };
    Choose(u"Copy", hold);
    EXPECT_EQ(CRyvString(GetClipboardText()), u" Ann : one\ntwo");
    Choose(u"Quote", hold);
    EXPECT_EQ(InputText(), u">  Ann : one\r\n> two");
    Choose(u"Copy all", hold);
    EXPECT_EQ(CRyvString(GetClipboardText()), u" Ann: one\ntwo");
}

TEST_F(MsgWindow, TheKeysSelectInTheLogAndLeaveIt)
{
    window->AddMessage(kAnn, Line(u"hello"));
    ui.Tap(Log(), {150, 100});
    Press(VK_LEFT, 3, VK_SHIFT);
    ui.Key('C', VK_CONTROL);
    EXPECT_EQ(CRyvString(GetClipboardText()), u"llo");

    ui.Key(VK_HOME);
    Press(VK_RIGHT, 6, VK_SHIFT);
    ui.Key(VK_INSERT, VK_CONTROL);
    EXPECT_EQ(CRyvString(GetClipboardText()), u"Ann : he");

    ui.Key(VK_DOWN);
    EXPECT_TRUE(Input().HasFocus());
    ui.Key(VK_UP);
    EXPECT_EQ(GetFocus(), Log().Handle());
    ui.Type(u"x");
    EXPECT_EQ(InputText(), u"x");
}

TEST_F(MsgWindow, ArrowsThatDoNotMoveTheCaretMoveTheFocus)
{
    window->AddMessage(kAnn, Line(u"hello"));
    // The pointers lead into the window's live settings, so a change applies to the next key. Each
    // round taps the log again, because the round before may have moved the focus away.
    for (const auto& [option, key] :
         {std::pair{&Settings().caretLeftRight, VK_LEFT}, {&Settings().caretUpDown, VK_UP}}) {
        for (const bool movesCaret : {true, false}) {
            *option = movesCaret;
            ui.Tap(Log(), {150, 100});
            ui.Key(key);
            EXPECT_EQ(GetFocus() == Log().Handle(), movesCaret);
        }
    }
}

TEST_F(MsgWindow, TheToolbarsButtonsFollowTheSettings)
{
    Settings().showToolbarSend = true;
    window->OnMsgWndSettingsChanged(MsgWndChange::Toolbar);
    ui.ResizeScreen({320, 240});
    // Measured after the resize, which can change the client height. The point hits the button
    // that sends; 40 pixels to its left is one that opens something modal, which the right soft
    // key closes.
    const POINT last{300, window->GetClientHeight() - 12};
    ui.InNextModal([&] { ui.Key(VK_TSOFT2); });
    ui.Tap(*window, {last.x - 40, last.y});
    ui.Type(u"hi");
    ui.Tap(*window, last);
    EXPECT_EQ(sent, std::vector<CRyvString>{u"hi"});
}

TEST_F(MsgWindow, TheLogScrollsByDragByVolumeKeysAndWhileSelecting)
{
    FillLog();
    const int end = GetScrollPos(Log());
    // The pen goes from 20 down to 80, so the log scrolls back by 60; the step of a single pixel
    // on the way must count too.
    Drag(Log(), {{50, 20}, {50, 50}, {50, 51}, {50, 80}});
    EXPECT_EQ(GetScrollPos(Log()), end - 60);
    ui.Key(VK_TVOLUMEUP);
    const int scrolled = GetScrollPos(Log());
    EXPECT_LT(scrolled, end - 60);

    ui.PenDown(Log(), {5, 20});
    ui.PenMove(Log(), {100, 30});
    // Held five pixels below the log while selecting, the pen must scroll it without further
    // moves, hence the wait.
    ui.PenMove(Log(), {100, Log().GetClientHeight() + 5});
    EXPECT_TRUE(ui.WaitFor([&] { return GetScrollPos(Log()) > scrolled; }));
    ui.PenUp(Log(), {100, 30});

    window->AddMessage(kAnn, Line(u"news"));
    EXPECT_TRUE(ui.Shows(u"news"));
}

TEST_F(MsgWindow, ATabMayGoWhileOneOfItsMenusIsOpen)
{
    const std::pair<std::u16string_view, std::function<void()>> cases[] = {
        {u"Copy",
         [&] {
             ui.TapAndHold(Log(), {50, 50});
         }},
        {u"Пока",
         [&] {
             ui.TapAndHold(Input(), {5, 5});
         }},
        {u"Send", [&] { ui.Key(VK_TSOFT2); }},
    };
    // Goes into kAnn's input while that is the only tab. Finding it unchanged after each round
    // shows that a pick from kBob's menu did not land in the tab that took its place.
    Input().SetText(u"for Ann");
    for (const auto& [item, openMenu] : cases) {
        window->AddTab(kBob, u"Bob", {});
        window->AddMessage(kBob, Line(u"text"));
        Drag(Log(), {{1, 3}, {200, 100}});
        ui.InNextModal([&] {
            window->RemoveTab(kBob);
            if (ui.Shows(item))
                ui.TapText(item);
        });
        openMenu();
        EXPECT_EQ(InputText(), u"for Ann");
    }
    EXPECT_TRUE(sent.empty());
}

TEST_F(MsgWindow, TheInputsMenuOffersRepliesAndTheClipboard)
{
    const auto hold = [&] { ui.Key(VK_APPS); };
    ui.Type(u"abcd");
    // With the caret before d, "bc" is selected and cut, which leaves "ad" with the caret between.
    // The reply goes in there and the pasted "bc" behind it, giving "aПокаbcd".
    ui.Key(VK_LEFT);
    Press(VK_LEFT, 2, VK_SHIFT);
    Choose(u"Cut", hold);
    Choose(u"Пока", hold);
    Choose(u"Paste", hold);
    EXPECT_EQ(InputText(), u"aПокаbcd");

    Settings().sendRepliesImmediately = true;
    Choose(u"Привет", hold);
    EXPECT_EQ(sent, std::vector<CRyvString>{u"aПокаbcПриветd"});
}

TEST_F(MsgWindow, APickedSmileyLandsAtTheCaretAndHeadsTheStrip)
{
    Settings().leftSoftKey = SoftKeyAction::Smilies;
    for (const bool compact : {false, true}) {
        Settings().dlgCompactMode = compact;
        // The first round presses Left as often as there are smilies, which reaches the first one
        // from anywhere, then goes 20 to the right. The compact round starts at that last pick, so
        // one step leads to 21.
        const CRyvString code = Smilies().GetCode(compact ? 21 : 20);
        Page().ClearInput();
        ui.Type(u"ab");
        ui.Key(VK_LEFT);
        ui.InNextModal([&] {
            Press(VK_LEFT, compact ? 0 : Smilies().GetCount());
            Press(VK_RIGHT, compact ? 1 : 20);
            ui.Key(compact ? VK_RETURN : VK_TSOFT1);
        });
        ui.Key(VK_TSOFT1);
        EXPECT_EQ(InputText(), u"a" + code + u"b");

        Page().ClearInput();
        ui.Tap(*window, {20, window->GetClientHeight() - 12});
        EXPECT_EQ(InputText(), code);
    }
    EXPECT_TRUE(sent.empty());
}

TEST_F(MsgWindow, TabGoesRoundAllPartsAndEnterInsertsFromTheStrip)
{
    const HWND tabs = GetFocus();
    ui.Key(VK_TAB);
    std::vector<HWND> stops;
    for (; GetFocus() != tabs && stops.size() < 10; ui.Key(VK_TAB))
        stops.push_back(GetFocus());
    ASSERT_EQ(stops.size(), 5u);
    EXPECT_EQ(stops[2], Log().Handle());
    for (auto stop = stops.rbegin(); stop != stops.rend(); ++stop) {
        ui.Key(VK_TAB, VK_SHIFT);
        EXPECT_EQ(GetFocus(), *stop);
    }
    ui.Key(VK_TAB, VK_SHIFT);
    ASSERT_EQ(GetFocus(), tabs);

    // The first stop after the tabs is the strip, where one step right and Enter must insert
    // smiley 1 without sending anything.
    ui.Key(VK_TAB);
    ui.Key(VK_RIGHT);
    ui.Key(VK_RETURN);
    EXPECT_EQ(InputText(), Smilies().GetCode(1));
    EXPECT_TRUE(sent.empty());
}

TEST_F(MsgWindow, AnotherSmileyPackTurnsTheLogsSmiliesIntoText)
{
    window->AddMessage(kAnn, Line(u"a :-) b"));
    EXPECT_FALSE(ui.Shows(u"a :-) b"));
    GlobalSettings().UseSmile = false;
    resources->OnSettingsChanged(SettingsChange::Smilies);
    EXPECT_TRUE(ui.Shows(u"a :-) b"));
}

TEST_F(MsgWindow, AppliedSettingsTakeEffectEvenAfterCancel)
{
    window->AddMessage(kAnn, Line(u"text"));
    const int height = Page().GetClientHeight();
    ui.InNextModal([&] {
        ui.TapText(u"Show timestamp");
        ui.TapText(u"Smilies");
        ui.TapText(u"Show Smilies bar");
        EXPECT_FALSE(IsWindowEnabled(ui.FindControl(1136)));
        ui.TapText(u"Replies");
        Edit(ui.FindControl(1056)).SetText(u"\r\nyes\r\n\r\nno");
        ui.TapText(u"Replies");
        ui.Key(VK_RIGHT);
        ComboBox(ui.FindControl(1032)).Select(4);
        // The left soft key applies the choices and leaves the dialog open. The choice made after
        // it is dropped by the right one, so the second caption remains Menu.
        ui.Key(VK_TSOFT1);
        ComboBox(ui.FindControl(1033)).Select(0);
        ui.Key(VK_TSOFT2);
    });
    ShowMsgWndSettings(*window, Settings(), *window);

    EXPECT_TRUE(ui.Shows(u"(noon)"));
    EXPECT_EQ(Page().GetClientHeight(), height + 25);
    EXPECT_EQ(Settings().replies, (CRyvArray<CRyvString>{u"yes", u"no"}));
    EXPECT_EQ(CRyvString(ui.SoftKeyCaption(0)), u"Close");
    EXPECT_EQ(CRyvString(ui.SoftKeyCaption(1)), u"Menu");
}

TEST_F(MsgWindow, TheViewerSearchesDeletesAndGivesTheVolumeKeysBack)
{
    const HistoryContact contact{u"Tuk", u"1", u"2", u"Ann", true};
    for (int i = 0; i < 60; ++i) {
        // Messages 0 and 30 are the needles. The search ignores case, finds 0, then 30, and wraps
        // round to 0, which the test sees by the message that follows each.
        CHistoryFile::AppendMessage(contact, GlobalSettings(), MessageDirection::Received, {},
                                    (i % 30 ? u"hay " : u"needle ") + CRyvString(i));
    }
    // Starts with no scroll target, so the null expected at the end means that the viewer left no
    // window of its own behind.
    SetScrollTargetWindow(nullptr);
    ui.InNextModal([&] {
        EXPECT_TRUE(ui.Shows(u"hay 59"));
        ui.Key(VK_TSOFT1);
        ui.Type(u"NEEDLE");
        for (const auto* neighbour : {u"hay 1", u"hay 31", u"hay 1"}) {
            ui.Key(VK_RETURN);
            EXPECT_TRUE(ui.Shows(neighbour));
        }
        ui.InNextModal([&] {
            EXPECT_TRUE(ui.Shows(u"Total: 60"));
            ui.TapText(u"Delete");
        });
        ui.Key(VK_TSOFT2);
        EXPECT_FALSE(ui.Shows(u"hay 1"));
        ui.Key(VK_ESCAPE);
    });
    CHistoryDlg(contact, Settings()).DoModal(*window);

    EXPECT_FALSE(CHistoryFile::Delete(contact));
    EXPECT_FALSE(SetScrollTargetWindow(nullptr));
}

} // namespace
