/*
 * Each test describes a dialog as a list of rows, drives it with simulated keys and taps, and
 * compares the controls with the WM_COMMAND messages that reached the dialog's procedure. Open has
 * to run first, because it sets the window handle that the other calls look controls up in. It
 * also empties the recorder, so the exact message lists checked later hold only what the test
 * itself caused. Changes made from code and changes made by the user are told apart this way.
 */
#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "tests/platform/ui/recorder.h"

namespace {

using namespace std::chrono;

enum : int { kFirst = 100, kSecond, kThird, kFourth };
enum class TextId { Long };

class Dialogs : public testing::Test {
protected:
    HWND Open(std::vector<DialogRow> rows)
    {
        // The lookup answers every id with the same long sentence, so a row labelled TextId::Long
        // has a label too wide for one line.
        const auto texts = [](int) { return u"Не показывать, если статус «Занят» или «Недоступен», никогда и нигде"; };
        dialog = CreateDialog({1, std::move(rows)}, texts, nullptr, WS_VISIBLE, events.Procedure());
        ui.Settle();
        // Creating the dialog may itself send commands, and they are dropped here so that they
        // can't end up in a test's expected list.
        events.TakeMessages();
        return dialog;
    }

    HWND Item(int id) const { return GetDlgItem(dialog, id); }

    // The driver is declared before the recorder and so is destroyed after it: the recorder's
    // destructor still abandons its window.
    UiDriver ui;
    Recorder events{{WM_COMMAND}};
    HWND dialog;
};

TEST_F(Dialogs, LongLabelsWrapAndThePageScrollsToTheFocus)
{
    std::vector<DialogRow> rows;
    // Ids run from 100 to 111. Even ones become edits and odd ones check boxes, so kSecond (101)
    // is a check box whose own text has to wrap.
    for (int id = kFirst; id < kFirst + 12; ++id)
        rows.push_back(id % 2 ? CheckRow(id, TextId::Long) : EditRow(id, TextId::Long));
    Open(rows);
    const RECT page = GetClientRect(dialog);
    // Twelve rows are too tall for the 240 wide screen, so a vertical scroll bar takes 13 and
    // leaves 227.
    EXPECT_EQ(page.Width(), 240 - 13);
    EXPECT_GT(GetWindowPlacement(Item(kSecond)).Height(), 2 * Font{}.Height());

    // Tab is pressed after the body, so the first pass checks that the focus starts on kFirst.
    // Each later pass expects it exactly one row further on.
    for (int id = kFirst; id < kFirst + 12; ++id, ui.Key(VK_TAB)) {
        const RECT place = GetWindowPlacement(Item(id));
        EXPECT_EQ(GetFocus(), Item(id));
        // Both corners must lie in the client area, which means that moving the focus has scrolled
        // the whole control into view.
        EXPECT_TRUE(page.Contains(place.TopLeft()) && page.Contains({place.right, place.bottom})) << id;
    }
    // At this size all the rows fit, so the scroll bar goes and the client gets the full 900.
    ui.ResizeScreen({900, 900});
    EXPECT_EQ(GetClientRect(dialog).Width(), 900);
}

TEST_F(Dialogs, AHiddenRowGivesItsRoomAndItsLabelUp)
{
    Open({EditRow(kFirst, u"Find").Hidden(), SpaceRow(kSecond)});
    // The space row fills the client exactly, so the hidden edit above it leaves no gap.
    EXPECT_EQ(GetWindowPlacement(Item(kSecond)), GetClientRect(dialog));
    EXPECT_FALSE(ui.Shows(u"Find"));

    // Showing the control alone must bring its label back and lay the rows out again, without a
    // call to the dialog.
    Control(dialog, kFirst).Show(true);
    EXPECT_GT(GetWindowPlacement(Item(kSecond)).top, GetWindowPlacement(Item(kFirst)).bottom);
    EXPECT_TRUE(ui.Shows(u"Find"));
}

TEST_F(Dialogs, KeysMoveTheFocusAcrossPagesAndPastWhatIsDisabled)
{
    Open({ButtonRow(kFirst, u"Go")});
    Recorder shown, hidden;
    const DialogTemplate layout{2, {CheckRow(kSecond, u"a"), EditRow(kThird, u"b"), EditRow(kFourth, u"c")}};
    // Both pages are built from one template and so share their ids. The hidden one must not
    // receive the focus.
    CreateDialog(layout, {}, dialog, WS_CHILD, hidden.Procedure());
    const HWND page = CreateDialog(layout, {}, dialog, WS_CHILD | WS_VISIBLE, shown.Procedure());
    Control(page, kThird).Enable(false);

    const struct {
        int key, modifier, focus;
    } steps[] = {{VK_DOWN, 0, kSecond}, {VK_TAB, 0, kFourth},        {VK_LEFT, 0, kFourth},
                 {VK_TAB, 0, kFirst},   {VK_TAB, VK_SHIFT, kFourth}, {VK_UP, 0, kSecond}};
    // The focus starts on the parent's button. Down enters the visible page at kSecond, and Tab
    // skips the disabled kThird. Left stays in kFourth, since an edit needs that key for its
    // caret. The next Tab wraps round to kFirst, Shift+Tab goes back to kFourth, and Up passes
    // kThird again to reach kSecond.
    for (const auto& [key, modifier, focus] : steps) {
        ui.Key(key, modifier);
        EXPECT_EQ(GetFocus(), ui.FindControl(focus)) << key;
    }
    // The focus is on this control when it is disabled, so it has to move on to the next enabled
    // one, which is kFourth.
    Control(page, kSecond).Enable(false);
    ui.Settle();
    EXPECT_EQ(GetFocus(), GetDlgItem(page, kFourth));
}

TEST_F(Dialogs, EnterConfirmsUnlessTheControlHasAUseForIt)
{
    Open({CheckRow(kFirst, u"a"), ButtonRow(kSecond, u"b"), TextRow(kThird, u"c", 2)});
    // A check box has no use for Enter, so the dialog reports IDOK, while Space is the box's own
    // click. SetChecked comes from code and adds no third entry.
    ui.Key(VK_RETURN);
    ui.Key(VK_SPACE);
    CheckBox(dialog, kFirst).SetChecked(false);
    EXPECT_THAT(events.TakeWParams(), ElementsAre(IDOK, MAKEWPARAM(kFirst, BN_CLICKED)));

    Control(dialog, kSecond).Focus();
    // A focused button takes Enter as its own click, so the last command names the button and not
    // IDOK.
    ui.Key(VK_RETURN);
    EXPECT_EQ(events.Last().wParam, MAKEWPARAM(kSecond, BN_CLICKED));

    ui.Tap(Item(kThird));
    // In the multi-line edit Enter breaks the line, stored as CR LF, and does not confirm. Escape
    // still cancels from there.
    ui.Type(u"a\nб");
    ui.Key(VK_ESCAPE);
    EXPECT_EQ(Edit(dialog, kThird).GetText(), u"a\r\nб");
    EXPECT_EQ(events.Last().wParam, IDCANCEL);
}

TEST_F(Dialogs, AnEditGivesItsTextBackUnchangedAndReportsTheChange)
{
    Open({EditRow(kFirst, {}), TextRow(kSecond, {}, 3)});
    for (const int id : {kFirst, kSecond}) {
        const Edit edit{dialog, id};
        // Mixed line ends, a no-break space and a surrogate pair must come back as they were set.
        // The text is 9 units long, so a limit of 8 would split the emoji, and GetText(8) returns
        // 7 units instead.
        edit.SetText(u"a\r\nb\nc\u00A0😀");
        EXPECT_EQ(edit.GetText(), u"a\r\nb\nc\u00A0😀");
        EXPECT_EQ(edit.GetText(8), u"a\r\nb\nc\u00A0");
        // SetText counts as one change even when it comes from code. Taking the list also empties
        // it for the second edit.
        EXPECT_THAT(events.TakeWParams(), ElementsAre(MAKEWPARAM(id, EN_CHANGE)));
    }
}

TEST_F(Dialogs, ANumberEditTakesDigitsOnly)
{
    Open({EditRow(kFirst, u"Port", ES_NUMBER)});
    const Edit edit{dialog, kFirst};
    EXPECT_EQ(edit.GetNumber(), std::nullopt);
    // The minus sign and the x are refused, which leaves 5222.
    ui.Type(u"-52x22");
    EXPECT_EQ(edit.GetNumber(), 5222u);
    // The digits are added to make 5222222222. That is more than 4294967295, the largest 32-bit
    // unsigned value, so there is no number to return.
    ui.Type(u"222222");
    EXPECT_EQ(edit.GetNumber(), std::nullopt);
}

TEST_F(Dialogs, AMultiLineEditCountsWrappedLinesAndLetsASubclassGoFirst)
{
    Open({TextRow(kFirst, {}, 3)});
    const MultiLineEdit edit{dialog, kFirst};
    // A returned value ends the handling of the message, and nullopt passes it on to the edit. The
    // carriage return is swallowed here, so no line break gets in.
    SubclassWindow(edit, [](UINT message, WPARAM key, LPARAM) {
        return message == WM_CHAR && key == '\r' ? std::optional<LRESULT>{0} : std::nullopt;
    });
    ui.Type(u"a\nb");
    // The emoji arrives as two WM_CHAR messages, one for each surrogate, and the edit has to join
    // them.
    for (const char16_t unit : std::u16string{u"😀"})
        SendMessage(edit, WM_CHAR, unit);
    EXPECT_EQ(edit.GetText(), u"ab😀");
    EXPECT_EQ(edit.GetLineCount(), 1);

    edit.ReplaceSelection(u"\r\n" + std::u16string(25, u'W'));
    // The first line holds the old text, and the 25 wide letters wrap onto two more, so wrapped
    // lines count as well as real breaks.
    EXPECT_EQ(edit.GetLineCount(), 3);
    EXPECT_TRUE(edit.IsCaretAtEnd() && edit.IsCaretOnLastLine() && !edit.IsCaretOnFirstLine());
    ui.Key(VK_UP);
    EXPECT_FALSE(edit.IsCaretOnLastLine() || edit.IsCaretOnFirstLine());
    edit.MoveCaretToStart(true);
    EXPECT_TRUE(edit.IsCaretAtStart() && edit.HasSelection());
}

TEST_F(Dialogs, AControlKeepsItsSelectionUnderAPopup)
{
    Open({EditRow(kFirst, {})});
    ui.Type(u"old");
    ui.Key('A', VK_CONTROL);
    events.TakeMessages();
    Recorder menu;
    // The popup appears and goes at once. The edit must report nothing and keep "old" selected, or
    // the typing below would not replace it.
    DestroyWindow(CreateWindow(dialog, WS_POPUP | WS_VISIBLE, {0, 0, 9, 9}, menu.Procedure()));
    EXPECT_THAT(events.TakeWParams(), IsEmpty());
    ui.Type(u"new");
    EXPECT_EQ(Edit(dialog, kFirst).GetText(), u"new");
}

TEST_F(Dialogs, ASortedComboBoxKeepsDataWithItsEntryAndSelectsNothingByItself)
{
    Open({ComboRow(kFirst, {}, CBS_SORT), ComboRow(kSecond, {}, CBS_DROPDOWN)});
    const ComboBox box{dialog, kFirst};
    EXPECT_EQ(box.Add(u"Russia", 7), 0);
    EXPECT_EQ(box.Add(u"Spain", 34), 1);
    // The order ignores case: by character code "chile" would follow "Spain", but it goes to index
    // 0 and moves the others down.
    EXPECT_EQ(box.Add(u"chile", 56), 0);
    EXPECT_EQ(box.GetSelection(), -1);
    // SelectExact minds the case, while SelectString takes a prefix in any case. Neither selection
    // made from code sends a command.
    EXPECT_FALSE(box.SelectExact(u"russia"));
    EXPECT_TRUE(box.SelectString(u"rus"));
    EXPECT_THAT(events.TakeWParams(), IsEmpty());

    // Down goes from Russia to Spain. The value 34 shows that the data moved with its entry when
    // "chile" was put in front.
    ui.Key(VK_DOWN);
    EXPECT_EQ(box.GetSelectedData(), 34u);
    EXPECT_THAT(events.TakeWParams(), ElementsAre(MAKEWPARAM(kFirst, CBN_SELCHANGE)));

    const ComboBox editable{dialog, kSecond};
    editable.SetText(u"typed");
    editable.Add(u"listed");
    EXPECT_EQ(editable.GetText(), u"typed");
}

TEST_F(Dialogs, ValueControlsKeepToTheirRanges)
{
    Open({TrackRow(kFirst, {}, 1, 10), SpinRow(kSecond, u"lines", 1, 20), DateRow(kThird, {})});
    // 99 is cut to the maximum of 10, so one step left gives 9. Only the key press is reported.
    TrackBar(dialog, kFirst).SetPos(99);
    ui.Key(VK_LEFT);
    EXPECT_EQ(TrackBar(dialog, kFirst).GetPos(), 9);
    EXPECT_THAT(events.TakeWParams(), ElementsAre(MAKEWPARAM(kFirst, TBN_POSCHANGED)));

    ui.Key(VK_TAB);
    ui.Type(u"156");
    // 15 lies within 1 to 20, but a further 6 would make 156, so that digit does not count.
    EXPECT_EQ(UpDown(dialog, kSecond).GetPos(), 15);

    const DatePicker picker{dialog, kThird};
    picker.SetDate(1984y / 2 / 29);
    ui.Key(VK_TAB);
    // Space switches the date off and then on again, and the picker remembers the day in between.
    ui.Key(VK_SPACE);
    EXPECT_EQ(picker.GetDate(), std::nullopt);
    ui.Key(VK_SPACE);
    EXPECT_EQ(picker.GetDate(), 1984y / 2 / 29);
    // 1985 was not a leap year, so this date doesn't exist and the picker is left without one.
    picker.SetDate(1985y / 2 / 29);
    EXPECT_EQ(picker.GetDate(), std::nullopt);
}

TEST_F(Dialogs, AListViewReportsItsRowsAndDrawsOnlyThoseInSight)
{
    std::vector<std::pair<int, int>> notices;
    std::vector<uint64_t> drawn;
    events.On(WM_NOTIFY, [&](HWND, WPARAM, LPARAM record) {
        const auto& notice = RecordFromParam<NMHDR>(record);
        // A change of selection also notifies the row that loses it. Those notices are skipped, so
        // each move leaves one entry.
        if (notice.code != LVN_ITEMCHANGED || notice.selected)
            notices.emplace_back(notice.code, notice.item);
    });
    events.On(WM_DRAWITEM,
              [&](HWND, WPARAM, LPARAM record) { drawn.push_back(RecordFromParam<DRAWITEMSTRUCT>(record).itemData); });
    Open({ListRow(kFirst, LVS_NOCOLUMNHEADER | LVS_OWNERDRAWFIXED)});
    const ListView list{dialog, kFirst};
    list.AddColumn();
    for (int row = 0; row < 1000; ++row)
        list.AddItem({}, 5000 + row);
    ui.Settle();
    EXPECT_EQ(list.GetSelection(), -1);

    // A height of 30 falls in row 1 and 55 in row 2. Holding selects before it asks for the menu,
    // a double tap selects before it activates, and Down with Enter does the same for row 3.
    ui.TapAndHold(list, {20, 30});
    ui.DoubleTap(list, {20, 55});
    ui.Key(VK_DOWN);
    ui.Key(VK_RETURN);
    using Notice = std::pair<int, int>;
    EXPECT_THAT(notices,
                ElementsAre(Notice{LVN_ITEMCHANGED, 1}, Notice{GN_CONTEXTMENU, 1}, Notice{LVN_ITEMCHANGED, 2},
                            Notice{LVN_ITEMACTIVATE, 2}, Notice{LVN_ITEMCHANGED, 3}, Notice{LVN_ITEMACTIVATE, 3}));

    list.DeleteItem(3);
    EXPECT_EQ(list.GetSelection(), -1);
    // With row 3 gone there are 999 rows, so 998 is the last and holds the data of the former row
    // 999, which is 5999.
    list.Select(998);
    ui.Settle();
    // Rows drawn on the way are forgotten, so the count covers the screenshot alone: the last row
    // is in it, and fewer than 15 are drawn in all.
    drawn.clear();
    ui.Screenshot();
    EXPECT_THAT(drawn, testing::AllOf(testing::Contains(5999), testing::SizeIs(testing::Lt(15))));
}

} // namespace
