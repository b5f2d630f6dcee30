#include "app/ui/popup_menu_wnd.h"
#include "common/ui/hidpi.h"
#include "platform/ui/application.h"
#include "platform/ui/window.h"
#include "tests/support/app_ui.h"

namespace {

// With narrow rows: a cell of 20 pixels and the gap.
constexpr int kRowPitch = 21;

CPopupMenu Numbered(int count, const CRyvString& prefix = u"Item ", int firstCommand = 0)
{
    CPopupMenu menu;
    for (int i = 0; i < count; ++i)
        menu.AddItem(CPopupMenuItem::Command(kNoImage, prefix + CRyvString(i), firstCommand + i));
    return menu;
}

// The rows are "Heading", "First" (command 1), "More" with "Sub 0" and "Sub 1" (10 and 11), and "Last" (2).
CPopupMenu Nested()
{
    CPopupMenu menu;
    menu.AddItem(CPopupMenuItem::StaticText(kNoImage, u"Heading"));
    menu.AddItem(CPopupMenuItem::Command(SkinImage::Online, u"First", 1));
    menu.AddItem(CPopupMenuItem::Separator());
    menu.AddItem(CPopupMenuItem::Submenu(kNoImage, u"More", Numbered(2, u"Sub ", 10)));
    menu.AddItem(CPopupMenuItem::Command(kNoImage, u"Last", 2));
    return menu;
}

class PopupMenu : public test::AppUiTest {
protected:
    PopupMenu() { GlobalSettings().GlobWideMenu = false; }

    // Twelve rows fit.
    int Choose(const CPopupMenu& menu, std::function<void()> steps)
    {
        ui.InNextModal(std::move(steps));
        const RECT area = RECT::At(GetWindowRect(owner).TopLeft(), {240, 12 * kRowPitch + 2});
        return ShowPopupMenu(menu, area, area.TopLeft(), MenuAlign::TopLeft, owner).commandId;
    }

    void Keys(const std::vector<int>& keys)
    {
        for (const int key : keys)
            ui.Key(key);
    }

    HWND owner = ui.CreateFrame();
};

TEST_F(PopupMenu, ArrowKeysWalkThreeColumnsOfTen)
{
    const struct {
        std::vector<int> keys;
        int chosen;
    } cases[] = {
        {{}, 0},
        {{VK_UP}, 28},
        {{VK_UP, VK_DOWN}, 0},
        {{VK_DOWN, VK_DOWN, VK_RIGHT}, 12},
        {{VK_RIGHT, VK_DOWN, VK_LEFT}, 1},
        {{VK_LEFT}, 28},
        {{VK_DOWN, VK_DOWN, VK_LEFT}, 0},
        {{VK_RIGHT, VK_RIGHT, VK_RIGHT}, 28},
        {{VK_RIGHT, VK_RIGHT, VK_UP, VK_RIGHT}, 28}, // The last column has no tenth row.
        {{VK_UP, VK_RIGHT}, 0},
    };
    for (const auto& row : cases) {
        const int chosen = Choose(Numbered(29), [&] {
            Keys(row.keys);
            ui.Key(VK_RETURN);
        });
        EXPECT_EQ(chosen, row.chosen) << testing::PrintToString(row.keys);
    }
}

TEST_F(PopupMenu, IsPlacedByItsAlignmentAndKeptInsideTheWorkArea)
{
    CPopupMenu menu;
    menu.AddItem(CPopupMenuItem::Separator());
    menu.AddItem(CPopupMenuItem::Command(SkinImage::Online, {}, 1));
    const CPopupMenuLayout layout(menu, Font(), false, 100);
    ASSERT_EQ(layout.Size(), (SIZE{22, 22}));
    EXPECT_FALSE(layout.Cells()[0].separatorBelow);

    const RECT area{10, 10, 110, 110};
    const POINT corners[] = {{50, 60}, {39, 60}, {28, 60}, {50, 38}, {39, 38}, {28, 38}, {50, 49}, {28, 49}};
    for (int align = 0; align < 8; ++align)
        EXPECT_EQ(layout.Place(area, {50, 60}, MenuAlign{align}), RECT::At(corners[align], {22, 22})) << align;
    EXPECT_EQ(layout.Place(area, {105, 0}, MenuAlign::TopLeft), (RECT{88, 10, 110, 32}));
    EXPECT_EQ(layout.Place({10, 10, 20, 110}, {15, 10}, MenuAlign::TopRight), (RECT{10, 10, 20, 32}));

    menu.caption = u"A caption wider than the item";
    EXPECT_EQ(CPopupMenuLayout(menu, Font(), true, 100).Size(),
              (SIZE{Font().GetTextExtent(menu.caption).cx + 22, 22 + 29 + 2}));
}

TEST_F(PopupMenu, SubmenuDeliversItsChoiceOrReturnsToItsParent)
{
    const auto inSubmenu = [&](std::function<void()> steps) {
        ui.InNextModal(std::move(steps));
        ui.TapText(u"More");
    };
    EXPECT_EQ(Choose(Nested(), [&] { inSubmenu([&] { Keys({VK_DOWN, VK_RETURN}); }); }), 11);

    const int chosen = Choose(Nested(), [&] {
        inSubmenu([&] { ui.Key(VK_LEFT); });
        // A tap beside the submenu closes it, and does not reach the item that it lands on.
        const HWND parent = ui.ActiveWindow();
        inSubmenu([&] { ui.Tap(parent, {5, kRowPitch + 5}); });
        Keys({VK_DOWN, VK_RETURN});
    });
    EXPECT_EQ(chosen, 2);
}

TEST_F(PopupMenu, OnlyAShortTapOnACommandChoosesIt)
{
    const int chosen = Choose(Nested(), [&] {
        const HWND menu = ui.ActiveWindow();
        ui.TapText(u"Heading");
        ui.Key(VK_RETURN);

        const POINT first{5, kRowPitch + 5};
        ui.PenDown(menu, first);
        std::this_thread::sleep_for(550ms);
        ui.PenUp(menu, first);

        ui.PenDown(menu, first);
        ui.PenUp(menu, {first.x + 10, first.y});

        ui.TapText(u"Last");
    });
    EXPECT_EQ(chosen, 2);
}

TEST_F(PopupMenu, WideMenuScrollsByPenKeysAndWheel)
{
    const CPopupMenu menu = Numbered(36, u"A rather long text for item ");
    const int dragged = Choose(menu, [&] {
        const HWND window = ui.ActiveWindow();
        EXPECT_EQ(GetWindowRect(window).Width(), 240);
        for (int i = 0; i < 4; ++i) {
            ui.PenDown(window, {230, 5});
            ui.PenMove(window, {10, 5});
            ui.PenUp(window, {10, 5});
        }
        ui.Tap(window, {230, 5});
    });
    EXPECT_EQ(dragged, 24);

    const int centred = Choose(menu, [&] {
        ui.Key(VK_RIGHT);
        ui.Tap(ui.ActiveWindow(), {120, kRowPitch + 5});
    });
    EXPECT_EQ(centred, 13);

    const int wheeled = Choose(menu, [&] {
        ui.Wheel(ui.ActiveWindow(), {5, 5}, 40);
        ui.Tap(ui.ActiveWindow(), {230, 5});
    });
    EXPECT_EQ(wheeled, 24);
}

TEST_F(PopupMenu, FollowsItsCornerWhenTheScreenTurns)
{
    ui.InNextModal([&] {
        const int narrow = GetWindowRect(ui.ActiveWindow()).Width();
        ui.ResizeScreen({320, 240});
        const RECT menu = GetWindowRect(ui.ActiveWindow());
        EXPECT_EQ(menu.right, GetWindowRect(owner).right);
        EXPECT_EQ(menu.bottom, GetWindowRect(owner).bottom);
        EXPECT_GT(menu.Width(), narrow);
        ui.TapText(u"Item 11");
    });
    EXPECT_EQ(ShowPopupMenuAtRight(Numbered(12), owner).commandId, 11);
}

TEST_F(PopupMenu, ChoosesNothingUnlessTheUserDoes)
{
    EXPECT_EQ(ShowPopupMenuAtLeft({}, owner).commandId, kNoCommand);
    EXPECT_EQ(Choose(Numbered(2), [&] { ui.Key(VK_TSOFT1); }), kNoCommand);
    EXPECT_EQ(Choose(Numbered(2), [&] { ui.Key(VK_ESCAPE); }), kNoCommand);
    EXPECT_EQ(Choose(Numbered(2), [&] { ui.Tap(owner, {200, 200}); }), kNoCommand);
    EXPECT_EQ(Choose(Numbered(2), [&] { DestroyWindow(owner); }), kNoCommand);

    owner = ui.CreateFrame();
    const int whileQuitting = Choose(Nested(), [&] {
        ui.InNextModal([] { PostQuitMessage(0); });
        ui.TapText(u"More");
    });
    EXPECT_EQ(whileQuitting, kNoCommand);
}

} // namespace
