#include "common/ui/float_list_image_ctrl.h"
#include "common/ui/list_image_ctrl.h"
#include "tests/platform/ui/recorder.h"

namespace {

using UI::CRyvWMUI_FloatListImageCtrl;
using UI::CRyvWMUI_ListImageCtrl;

// With the border, a client area of 100 by 60.
constexpr RECT kPlace{0, 0, 102, 62};

class Observer : public CRyvWMUI_ListImageCtrl::MLICtrlObserver, public CRyvWMUI_FloatListImageCtrl::MFLICtrlObserver {
public:
    void OnChooseImage(CRyvWMUI_ListImageCtrl&, int index) override { chosen.push_back(index); }
    void OnSelectImage(CRyvWMUI_ListImageCtrl&, int index) override { selected.push_back(index); }
    void OnChooseImage(CRyvWMUI_FloatListImageCtrl&, int index) override { chosen.push_back(index); }
    void OnSelectImage(CRyvWMUI_FloatListImageCtrl&, int index) override { selected.push_back(index); }

    std::vector<int> chosen;
    std::vector<int> selected;
};

template <class Picker>
class Watched : public Picker {
public:
    using Picker::Picker;

    std::map<int, RECT> cells;

private:
    void LayoutItem(int index, const RECT& cell) override { cells[index] = cell; }
};

class Flow : public Watched<CRyvWMUI_FloatListImageCtrl> {
public:
    using Watched::AddItem;
    using Watched::Watched;
};

class Pickers : public testing::Test {
protected:
    void Open(UI::CRyvWMUI_ScrollWnd& picker)
    {
        picker.Create(ui.CreateFrame(), WS_VISIBLE, kPlace);
        SetFocus(picker);
    }

    void Press(std::initializer_list<int> keys)
    {
        for (const int key : keys)
            ui.Key(key);
    }

    UiDriver ui;
    Observer observer;
    Watched<CRyvWMUI_ListImageCtrl> grid{&observer, 20, 16, 16, 4, 4};
    Flow flow{&observer, 2, 2};
};

TEST_F(Pickers, TheGridMakesRoomForItsScrollBarAndScrollsByRows)
{
    Open(grid);
    EXPECT_EQ(grid.cells[4], (RECT{1, 21, 17, 37}));
    EXPECT_EQ(GetScrollInfo(grid).max, 96);

    SendMessage(grid, WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(grid.cells[4].top, 1);
    SendMessage(grid, WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(GetScrollPos(grid), 37);

    grid.Resize(10, 62);
    EXPECT_EQ(grid.cells[1].left, 1) << "one column at least";
    grid.Resize(202, 62);
    EXPECT_EQ(grid.cells[9], (RECT{181, 1, 197, 17}));
}

TEST_F(Pickers, ATapChoosesACellAndOneInAGapRemovesTheSelection)
{
    Open(grid);
    ui.Tap(grid, {25, 25});
    EXPECT_EQ(grid.GetSelectImage(), 5);
    EXPECT_EQ(ui.ColorAt(grid, {28, 20}), GetSysColor(COLOR_HIGHLIGHT));
    ui.Tap(grid, {19, 5});
    EXPECT_EQ(grid.GetSelectImage(), -1);
    EXPECT_THAT(observer.chosen, ElementsAre(5));
}

TEST_F(Pickers, TheGridIsWalkedByTheArrowKeys)
{
    Open(grid);
    Press({VK_LEFT, VK_DOWN, VK_RETURN, VK_RIGHT, VK_RIGHT, VK_UP, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN});
    EXPECT_GT(grid.cells[16].top, 0);
    EXPECT_LE(grid.cells[16].bottom, 60);
    Press({VK_DOWN, VK_RIGHT, VK_LEFT, VK_RETURN});
    EXPECT_THAT(observer.selected, ElementsAre(0, 1, 0, 4, 8, 12, 16, 19, 18));
    EXPECT_THAT(observer.chosen, ElementsAre(18));
    EXPECT_EQ(grid.SetSelectImage(1000), 0);
}

TEST_F(Pickers, CellsFlowIntoRowsAsHighAsTheirHighest)
{
    Open(flow);
    flow.Resize(102, 102);
    for (const SIZE size : {SIZE{30, 20}, {30, 40}, {30, 20}, {50, 20}, {20, 20}})
        flow.AddItem(size.cx, size.cy);
    EXPECT_EQ(flow.cells[0], (RECT{3, 3, 33, 43}));
    EXPECT_EQ(flow.cells[2], (RECT{67, 3, 97, 43}));
    EXPECT_EQ(flow.cells[3], (RECT{3, 45, 53, 65}));

    ui.Tap(flow, {34, 1});
    Press({VK_DOWN, VK_DOWN, VK_UP, VK_UP});
    ui.Tap(flow, {90, 50});
    EXPECT_THAT(observer.chosen, ElementsAre(1));
    EXPECT_THAT(observer.selected, ElementsAre(3, 4, 1, 0));
    EXPECT_EQ(flow.GetSelectImage(), -1);
}

TEST_F(Pickers, TheLastCellOfALongFlowCanBeReachedAfterAReflow)
{
    Open(flow);
    flow.Resize(202, 62);
    for (int count = 0; count < 100; ++count)
        flow.AddItem(60, 1000);
    flow.Resize(102, 62);

    SendMessage(flow, WM_VSCROLL, SB_BOTTOM);
    EXPECT_LE(flow.cells[99].bottom, 60);
    flow.SetSelectImage(90);
    EXPECT_GT(GetScrollPos(flow), 0xFFFF);
    EXPECT_EQ(flow.cells[90].top, 2);
}

} // namespace
