#include "app/ui/popup_menu_wnd.h"

#include "app/ui/app_resources.h"
#include "app/ui/global_settings.h"
#include "common/ui/wnd.h"
#include "platform/ui/application.h"

#include <algorithm>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;
using Color = SkinColorIndex;

constexpr int kNoCell = CPopupMenuLayout::kNoCell;
constexpr std::chrono::milliseconds kLongestTap{500};

// At 96 dpi.
constexpr int kTapSlop = 10;
constexpr int kFontHeight = 14;
constexpr int kCorner = 3;
constexpr int kSubmenuMark = 8;
constexpr int kSeparatorInset = 15;

struct MenuPlace {
    RECT workArea;
    POINT anchor;
    MenuAlign align;
};

SIZE ScreenSize()
{
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// One open menu. A submenu is another, whose loop runs inside its parent's.
class CPopupMenuWnd : public UI::CRyvWMUI_WndBase {
public:
    CPopupMenuWnd(const CPopupMenu& menu, const MenuPlace& place, bool isSubmenu)
        : m_menu(menu), m_place(place), m_isSubmenu(isSubmenu), m_layout(MakeLayout())
    {
    }

    // The chosen item. Null when the menu was dismissed, lost its owner or was ended by quitting.
    const CPopupMenuItem* Run(HWND owner);

private:
    struct Press {
        Clock::time_point time;
        int startX;
        int lastX;
    };

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnKeyDown(int key) override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnMouseMove(UINT flags, POINT point) override;
    void OnLButtonUp(UINT flags, POINT point) override;
    void OnSetFocus(HWND) override { Redraw(); }
    void OnKillFocus(HWND) override { Redraw(); }
    void Paint(DC& dc) override;

    CPopupMenuLayout MakeLayout() const;
    RECT WindowRect() const { return m_layout.Place(m_place.workArea, m_place.anchor, m_place.align); }
    RECT CellRect(int cell) const { return m_layout.Cells()[cell].rect.Offset(-m_scroll, 0); }
    int CellAt(POINT point) const { return m_layout.HitTest({point.x + m_scroll, point.y}); }

    void Close(const CPopupMenuItem* choice);
    void ActivateHotCell();
    const CPopupMenuItem* RunSubmenu(const CPopupMenu& submenu);
    void ScrollTo(int offset);
    void ShowHotCell();
    void FollowScreen();

    void PaintCell(DC& dc, int index) const;
    void PaintCellContent(DC& dc, const CPopupMenuItem& item, RECT rect) const;

    const CPopupMenu& m_menu;
    MenuPlace m_place;
    const bool m_isSubmenu;
    const Font m_font{{.lfHeight = ScaleY(kFontHeight), .lfWeight = FW_BOLD, .lfFaceName = u"MS Sans Serif"}};
    CPopupMenuLayout m_layout;
    SIZE m_screen = ScreenSize();

    int m_hot = 0;
    // How much of a menu wider than its window is hidden on the left.
    int m_scroll = 0;
    std::optional<Press> m_press;
    const CPopupMenuItem* m_choice = nullptr;
};

const CPopupMenuItem* CPopupMenuWnd::Run(HWND owner)
{
    if (m_layout.Cells().empty() || !CreateWindow(owner, WS_POPUP | WS_VISIBLE, WindowRect(), Procedure()))
        return nullptr;
    SetFocus(Handle());
    SetCapture(Handle());
    RunModalLoop([this] { return !Handle(); });
    return m_choice;
}

CPopupMenuLayout CPopupMenuWnd::MakeLayout() const
{
    const RECT& area = m_place.workArea;
    CPopupMenuLayout preferred(m_menu, m_font, GlobalSettings().GlobWideMenu, area.Height());
    if (preferred.Size().cx <= area.Width())
        return preferred;
    // Wide rows are not worth a column that the screen has no room for.
    CPopupMenuLayout compact(m_menu, m_font, false, area.Height());
    return compact.Size().cx <= area.Width() ? compact : preferred;
}

LRESULT CPopupMenuWnd::OnMessage(UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_SETTINGCHANGE && wParam == SETTINGCHANGE_RESET)
        FollowScreen();
    else if (message == WM_VSCROLL)
        ScrollTo(m_scroll + (wParam == SB_LINEUP ? -IconWidth() : IconWidth()));
    return 0;
}

void CPopupMenuWnd::OnKeyDown(int key)
{
    const bool isArrow = key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT;
    const bool backToParent = key == VK_LEFT && m_isSubmenu && m_layout.IsInFirstColumn(m_hot);
    if (key == VK_RETURN && m_hot != kNoCell) {
        ActivateHotCell();
    } else if (isArrow && !backToParent) {
        m_hot = m_layout.Neighbour(m_hot, key);
        ShowHotCell();
    } else {
        Close(nullptr);
    }
}

void CPopupMenuWnd::OnLButtonDown(UINT, POINT point)
{
    if (!ClientRect().Contains(point))
        return Close(nullptr);
    m_hot = CellAt(point);
    m_press = Press{Clock::now(), point.x, point.x};
    Redraw();
}

void CPopupMenuWnd::OnMouseMove(UINT, POINT point)
{
    if (m_press)
        ScrollTo(m_scroll + std::exchange(m_press->lastX, point.x) - point.x);
}

void CPopupMenuWnd::OnLButtonUp(UINT, POINT point)
{
    const std::optional<Press> press = std::exchange(m_press, std::nullopt);
    if (!press || Clock::now() - press->time >= kLongestTap || std::abs(point.x - press->startX) >= ScaleX(kTapSlop))
        return;
    if (!ClientRect().Contains(point))
        return Close(nullptr);
    if (const int cell = CellAt(point); cell != kNoCell) {
        m_hot = cell;
        Redraw();
        ActivateHotCell();
    }
}

void CPopupMenuWnd::Close(const CPopupMenuItem* choice)
{
    m_choice = choice;
    DestroyWindow(Handle());
}

void CPopupMenuWnd::ActivateHotCell()
{
    const CPopupMenuItem& item = *m_layout.Cells()[m_hot].item;
    if (item.kind == MenuItemKind::StaticText)
        return;
    if (const CPopupMenuItem* choice = item.kind == MenuItemKind::Submenu ? RunSubmenu(item.submenu) : &item)
        Close(choice);
}

// It opens on the side of the hot cell that has more room.
const CPopupMenuItem* CPopupMenuWnd::RunSubmenu(const CPopupMenu& submenu)
{
    ShowHotCell();
    const RECT& area = m_place.workArea;
    const RECT cell = RECT::At(ClientToScreen(Handle(), CellRect(m_hot).TopLeft()), CellRect(m_hot).Size());
    const MenuPlace place = area.right - cell.right >= cell.left - area.left
                                ? MenuPlace{area, {cell.right, cell.top}, MenuAlign::TopLeft}
                                : MenuPlace{area, cell.TopLeft(), MenuAlign::TopRight};

    ReleaseCapture();
    const CPopupMenuItem* choice = CPopupMenuWnd(submenu, place, true).Run(Handle());
    SetFocus(Handle());
    SetCapture(Handle());
    return choice;
}

void CPopupMenuWnd::ScrollTo(int offset)
{
    m_scroll = std::max(std::min(offset, m_layout.Size().cx - GetClientWidth()), 0);
    Redraw();
}

// A cell that is itself too wide shows its beginning.
void CPopupMenuWnd::ShowHotCell()
{
    const RECT cell = m_layout.Cells()[std::max(m_hot, 0)].rect;
    ScrollTo(cell.left - std::max((GetClientWidth() - cell.Width()) / 2, 1));
}

// The work area's far edges move with the screen's, and so does an anchor that lies on them.
void CPopupMenuWnd::FollowScreen()
{
    const SIZE previous = std::exchange(m_screen, ScreenSize());
    const auto follow = [](int& edge, int& anchor, int growth) {
        if (anchor >= edge)
            anchor += growth;
        edge += growth;
    };
    follow(m_place.workArea.right, m_place.anchor.x, m_screen.cx - previous.cx);
    follow(m_place.workArea.bottom, m_place.anchor.y, m_screen.cy - previous.cy);

    m_layout = MakeLayout();
    MoveAndResize(WindowRect());
    ShowHotCell();
}

void CPopupMenuWnd::Paint(DC& dc)
{
    const RECT client = ClientRect();
    dc.GradientFill(client, GetSkinColor(Color::MenuBackground), GetSkinColor(Color::MenuBackgroundGradient));
    dc.SelectFont(m_font);
    if (!m_menu.caption.IsEmpty()) {
        dc.SetTextColor(GetSkinColor(Color::MenuHeadText));
        dc.TextOut({ScaleX(CPopupMenuLayout::kCaptionAt.x), ScaleY(CPopupMenuLayout::kCaptionAt.y)}, m_menu.caption);
    }
    for (int cell = 0; cell < std::ssize(m_layout.Cells()); ++cell) {
        if (CellRect(cell).Intersects(client))
            PaintCell(dc, cell);
    }
    dc.Rectangle(client, Pen{GetSkinColor(Color::MenuBorder), ScaleX(1)});
}

void CPopupMenuWnd::PaintCell(DC& dc, int index) const
{
    const MenuCell& cell = m_layout.Cells()[index];
    const CPopupMenuItem& item = *cell.item;
    const RECT rect = CellRect(index);
    const bool focused = GetFocus() == Handle();
    const bool isStatic = item.kind == MenuItemKind::StaticText;
    const bool lit = index == m_hot && focused && !isStatic;

    if (index == m_hot || item.checked) {
        const COLORREF color = GetSkinColor(index == m_hot ? Color::MenuSelection : Color::MenuCheckedItem);
        const Brush fill = lit || index != m_hot ? Brush(color) : Brush();
        dc.RoundRect(rect, {ScaleX(kCorner), ScaleY(kCorner)}, Pen{color, ScaleX(1)}, fill);
    }

    const COLORREF ink = GetSkinColor(lit        ? Color::MenuHighlightText
                                      : isStatic ? Color::MenuStaticText
                                                 : Color::MenuItemText);
    dc.SetTextColor(ink);
    PaintCellContent(dc, item, rect);

    if (item.kind == MenuItemKind::Submenu) {
        const SIZE size{ScaleX(kSubmenuMark), ScaleY(kSubmenuMark)};
        const POINT at{rect.right - ScaleX(CPopupMenuLayout::kMargin) - size.cx,
                       (rect.top + rect.bottom - size.cy) / 2};
        dc.Ellipse(RECT::At(at, size), Pen{ink, ScaleX(1)}, focused ? Brush(ink) : Brush());
    }
    if (cell.separatorBelow) {
        const int inset = ScaleX(kSeparatorInset);
        dc.FillRect({rect.left + inset, rect.bottom, rect.right - inset, rect.bottom + ScaleY(1)},
                    GetSkinColor(Color::MenuSeparator));
    }
}

void CPopupMenuWnd::PaintCellContent(DC& dc, const CPopupMenuItem& item, RECT rect) const
{
    const bool iconAlone = item.text.IsEmpty() && item.kind != MenuItemKind::Submenu && rect.Width() == rect.Height();
    rect.left += iconAlone ? (rect.Width() - IconWidth()) / 2 : ScaleX(CPopupMenuLayout::kMargin);
    if (m_layout.HasIcons()) {
        SkinImages().DrawIcon(item.icons, dc, {rect.left, (rect.top + rect.bottom - IconHeight()) / 2});
        rect.left += IconWidth() + ScaleX(CPopupMenuLayout::kIconGap);
    }
    if (!item.text.IsEmpty())
        dc.DrawText(item.text, rect, DT_VCENTER | DT_NOCLIP);
}

} // namespace

MenuResult ShowPopupMenu(const CPopupMenu& menu, const RECT& workArea, POINT anchor, MenuAlign align, HWND owner)
{
    const CPopupMenuItem* choice = CPopupMenuWnd(menu, {workArea, anchor, align}, false).Run(owner);
    return choice ? MenuResult{choice->handler, choice->commandId, choice->userData} : MenuResult{};
}

MenuResult ShowPopupMenuAtRight(const CPopupMenu& menu, HWND owner)
{
    const RECT area = GetWindowRect(owner);
    return ShowPopupMenu(menu, area, {area.right, area.bottom}, MenuAlign::BottomRight, owner);
}

MenuResult ShowPopupMenuAtLeft(const CPopupMenu& menu, HWND owner)
{
    const RECT area = GetWindowRect(owner);
    return ShowPopupMenu(menu, area, {area.left, area.bottom}, MenuAlign::BottomLeft, owner);
}
