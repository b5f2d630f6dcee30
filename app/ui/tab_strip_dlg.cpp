/*
 * Paints a strip of tabs below the pages and shows the page of the current tab. SelectTab, which
 * taps and keys lead to, moves the focus to the key catcher, swaps the pages and scrolls until the
 * tab is clear of the arrows. Scrolling changes m_firstVisibleTab alone; painting and hit testing
 * add up the tab widths from there. m_currentTab and m_pressedTab are places in m_tabs, so code
 * that removes tabs must correct them before it lets a page go.
 */
#include "app/ui/tab_strip_dlg.h"

#include "app/ui/window_helpers.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kBlinkTimer = 3000;
constexpr std::chrono::milliseconds kBlinkPeriod{500};
constexpr std::chrono::milliseconds kDoubleTapTime{500};

// What a hit test gives besides a tab's index.
constexpr int kHitNothing = -1;
// All results that are not a tab are negative, so a test for >= 0 singles out the tabs.
constexpr int kHitRightArrow = -2;
constexpr int kHitLeftArrow = -3;

// At 96 dpi.
constexpr int kPadding = 4;
constexpr int kIconRoom = 20;
constexpr int kArrowPitch = 18;
// A pen that moves less than this between press and release has tapped; two presses must also be
// this close to make a double tap.
constexpr int kTapSlop = 16;
constexpr int kFrameInset = 3;
constexpr int kFrameHalfHeight = 9;

int IconRoom(const TabRecord& tab)
{
    return tab.icon.IsEmpty() ? 0 : ScaleX(kIconRoom);
}

void MeasureTab(TabRecord& tab)
{
    // At 96 dpi a caption 50 wide gives 50 + 8 = 58, or 78 with an icon. The width is stored, so
    // it has to be measured again whenever caption or icon change.
    tab.width = Font().GetTextExtent(tab.caption).cx + 2 * ScaleX(kPadding) + IconRoom(tab);
}

int IconTop(const RECT& strip)
{
    return (strip.top + strip.bottom - IconHeight()) / 2;
}

// Both arrows lie over the tabs at the strip's right end.
RECT RightArrowRect(const RECT& strip)
{
    // With icons 16 wide and a strip that ends at 240, the right arrow takes 208 to 224 and, at 96
    // dpi, the left one 190 to 206.
    return {strip.right - 2 * IconWidth(), strip.top, strip.right - IconWidth(), strip.bottom};
}

RECT LeftArrowRect(const RECT& strip)
{
    return RightArrowRect(strip).Offset(-ScaleX(kArrowPitch), 0);
}

void DrawDivider(DC& dc, const RECT& strip, int x)
{
    dc.FillRect({x, strip.top, x + ScaleX(1), strip.bottom}, GetSysColor(COLOR_WINDOWFRAME));
}

void DrawTabLabel(DC& dc, const TabRecord& tab, RECT rect, bool blinkLit)
{
    rect.left += ScaleX(kPadding);
    const POINT iconAt{rect.left, IconTop(rect)};
    // A blinking tab shows its blink image in one phase and an empty space in the other, while the
    // caption stays put. A tab without an icon has no room for the image and shows none.
    if (tab.blinkImage == kNoImage)
        SkinImages().DrawIcon(tab.icon, dc, iconAt);
    else if (blinkLit && !tab.icon.IsEmpty())
        SkinImages().DrawIcon(tab.blinkImage, dc, iconAt);

    rect.left += IconRoom(tab);
    if (!tab.caption.IsEmpty())
        dc.DrawText(tab.caption, rect, DT_VCENTER);
}

} // namespace

// The strip is only painted. This window, which the pages cover, holds the focus for it and takes its keys.
class CTabStripDlg::CKeyCatcher : public Skinned<UI::CRyvWMUI_Wnd> {
public:
    explicit CKeyCatcher(CTabStripDlg& dialog) : m_dialog(dialog)
    {
        Create(dialog, WS_VISIBLE | WS_TABSTOP, {0, 0, 1, 1});
    }

private:
    LRESULT OnMessage(UINT message, WPARAM, LPARAM) override
    {
        // Without this answer the dialog's keyboard handling would keep the arrow and Tab keys for
        // itself, and OnStripKey would not see them.
        return message == WM_GETDLGCODE ? LRESULT{DLGC_WANTALLKEYS} : 0;
    }
    void OnKeyDown(int key) override { m_dialog.OnStripKey(key); }
    void OnChar(char16_t character) override { SendMessage(m_dialog, WM_CHAR, character); }
    void OnSetFocus(HWND) override { m_dialog.OnStripFocus(true); }
    void OnKillFocus(HWND) override { m_dialog.OnStripFocus(false); }

    CTabStripDlg& m_dialog;
};

CTabStripDlg::CTabStripDlg() = default;

// The key catcher goes first, or it would inherit the focus from the pages and report to a dialog half destroyed.
CTabStripDlg::~CTabStripDlg()
{
    m_keyCatcher.reset();
    RemoveAllTabs();
}

bool CTabStripDlg::Create(HWND parent)
{
    return CRyvWMUI_Dlg::Create(EmptyDialogTemplate(), MainModule(), parent);
}

void CTabStripDlg::OnInitDialog()
{
    CRyvWMUI_BigDlg::OnInitDialog();
    // It has to exist before a tab is selected, because MakeCurrent gives it the focus.
    m_keyCatcher = std::make_unique<CKeyCatcher>(*this);
    ComputeLayout();
}

HWND CTabStripDlg::KeyCatcher() const
{
    return m_keyCatcher ? m_keyCatcher->Handle() : nullptr;
}

// Tabs

void CTabStripDlg::InsertTab(TabId id, std::shared_ptr<UI::CRyvWMUI_TabPan> page, CRyvString caption, LayeredIcon icon)
{
    page->Show(false);
    page->MoveAndResize(m_pageRect);
    m_tabs.push_back({id, std::move(page), std::move(caption), std::move(icon)});
    MeasureTab(m_tabs.back());
}

void CTabStripDlg::RemoveTab(TabId id)
{
    const int index = FindTabIndex(id);
    if (index < 0)
        return;

    // A dying page moves the focus, so the list is put in order before the page goes.
    std::shared_ptr<UI::CRyvWMUI_TabPan> page = std::move(m_tabs[index].page);
    m_tabs.erase(m_tabs.begin() + index);
    const bool reselect = index <= m_currentTab;
    // With tab 2 of four current, removing tab 0 makes it number 1 with the same page. Removing
    // tab 2 keeps the number, which now means the former tab 3. If the current tab was the last
    // one, the tab before it takes over, or -1 when none is left.
    if (index < m_currentTab || m_currentTab == TabCount())
        --m_currentTab;
    m_firstVisibleTab = std::max(std::min(m_firstVisibleTab, TabCount() - 1), 0);
    // The number may mean another tab now, so a drag under way ends here.
    m_pressedTab = kHitNothing;
    UpdateBlinkTimer();
    page.reset();

    if (reselect && m_tabs.empty())
        Show(false);
    else if (reselect && IsVisible())
        SelectTab(GetCurrentTabId());
    else if (reselect) // Nobody has seen this tab, so it keeps blinking and is not reported.
        MakeCurrent(m_currentTab);
    RedrawStrip();
}

void CTabStripDlg::RemoveAllTabs()
{
    // The local keeps the pages alive until the function returns, when the members already
    // describe an empty strip.
    const std::vector<TabRecord> removed = std::exchange(m_tabs, {});
    m_currentTab = -1;
    m_firstVisibleTab = 0;
    m_pressedTab = kHitNothing;
    UpdateBlinkTimer();
}

void CTabStripDlg::SelectTab(TabId id)
{
    const int index = FindTabIndex(id);
    if (index < 0)
        return;

    MakeCurrent(index);
    // A selected tab counts as seen, so it stops blinking.
    StopTabBlink(id);
    OnTabSelected();
    RedrawStrip();
}

void CTabStripDlg::MakeCurrent(int index)
{
    // The number changes first, since the focus change below can call OnStripFocus, which scrolls
    // to the current tab.
    const int previous = std::exchange(m_currentTab, index);
    // The focus leaves the old page before that page is hidden, or it would stay in a window that
    // cannot be seen.
    SetFocus(KeyCatcher());
    if (previous >= 0 && previous != index)
        m_tabs[previous].page->Show(false);
    m_tabs[index].page->Show(true);
    EnsureCurrentTabVisible();
}

// The pointer leads into m_tabs and is good only until tabs are added or removed.
const TabRecord* CTabStripDlg::FindTab(TabId id) const
{
    const int index = FindTabIndex(id);
    return index >= 0 ? &m_tabs[index] : nullptr;
}

int CTabStripDlg::FindTabIndex(TabId id) const
{
    const auto found = std::ranges::find(m_tabs, id, &TabRecord::id);
    return found != m_tabs.end() ? static_cast<int>(found - m_tabs.begin()) : -1;
}

TabId CTabStripDlg::GetCurrentTabId() const
{
    return m_currentTab >= 0 ? m_tabs[m_currentTab].id : kNoTab;
}

void CTabStripDlg::SetTabCaption(TabId id, CRyvString caption)
{
    if (const int index = FindTabIndex(id); index >= 0) {
        m_tabs[index].caption = std::move(caption);
        MeasureTab(m_tabs[index]);
        RedrawStrip();
    }
}

void CTabStripDlg::SetTabIcons(TabId id, LayeredIcon icon)
{
    if (const int index = FindTabIndex(id); index >= 0) {
        m_tabs[index].icon = std::move(icon);
        MeasureTab(m_tabs[index]);
        RedrawStrip();
    }
}

// Stores page after page in tab order and stops at the first that returns false; the pages before
// it have stored by then. Without tabs the result is true.
bool CTabStripDlg::DoDataExchange(UI::Exchange direction)
{
    if (direction == UI::Exchange::Load)
        return true;
    // What a page announces while it stores may replace the tabs, so this holds a copy of them.
    return std::ranges::all_of(std::vector(m_tabs),
                               [=](const TabRecord& tab) { return tab.page->DoDataExchange(direction); });
}

// Blinking

void CTabStripDlg::StartTabBlink(TabId id, int image)
{
    if (const int index = FindTabIndex(id); index >= 0) {
        m_tabs[index].blinkImage = image;
        UpdateBlinkTimer();
        RedrawStrip();
    }
}

void CTabStripDlg::StopTabBlink(TabId id)
{
    StartTabBlink(id, kNoImage);
}

void CTabStripDlg::UpdateBlinkTimer()
{
    const bool blinking = std::ranges::any_of(m_tabs, [](const TabRecord& tab) { return tab.blinkImage != kNoImage; });
    // Only the first tab to start and the last to stop get past this line, so a further tab joins
    // the running rhythm instead of restarting it.
    if (blinking == std::exchange(m_blinking, blinking))
        return;
    m_blinkLit = true;
    if (blinking)
        SetTimer(Handle(), kBlinkTimer, kBlinkPeriod);
    else
        KillTimer(Handle(), kBlinkTimer);
}

void CTabStripDlg::OnTimer(int id)
{
    if (id == kBlinkTimer) {
        m_blinkLit = !m_blinkLit;
        RedrawStrip();
    }
}

void CTabStripDlg::OnActivate(bool active)
{
    // Activation brings the current tab before the user, just as selecting it does.
    if (active)
        StopTabBlink(GetCurrentTabId());
}

// Layout

void CTabStripDlg::ComputeLayout()
{
    m_pageRect = m_stripRect = ClientRect();
    m_stripRect.bottom -= GetBottomReserve();
    // A font 16 high gives a strip of 24. In a client area 294 high with no reserve it starts at
    // 270, and at 96 dpi the page ends at 269, one pixel above it.
    m_stripRect.top = m_stripRect.bottom - Font().Height() * 3 / 2;
    m_pageRect.bottom = m_stripRect.top - ScaleY(1);
}

void CTabStripDlg::Relayout()
{
    ComputeLayout();
    for (const TabRecord& tab : m_tabs)
        tab.page->MoveAndResize(m_pageRect);
    // Starting again from the first tab keeps as many tabs before the current one in view as the
    // new width allows.
    m_firstVisibleTab = 0;
    EnsureCurrentTabVisible();
    Redraw();
}

// Scrolls until the tab is clear of the strip's end and of the arrows, or has become the first.
void CTabStripDlg::EnsureCurrentTabVisible()
{
    const auto freeUpTo = [this] {
        // This is asked anew after each step, because scrolling can bring up the left arrow, which
        // takes more room.
        if (HasMoreLeft())
            return LeftArrowRect(m_stripRect).left;
        return HasMoreRight() ? RightArrowRect(m_stripRect).left : m_stripRect.right;
    };
    // A current tab to the left of the view becomes the first one shown. The 0 serves a strip
    // without a current tab, where m_currentTab is -1.
    m_firstVisibleTab = std::max(std::min(m_firstVisibleTab, m_currentTab), 0);
    // Take tabs 80 wide, five of them, a strip from 0 to 240 and arrows at 190 and 208. Tab 3 ends
    // at 320, then at 240, and with tab 2 as the first at 160, where it is clear.
    while (m_firstVisibleTab < m_currentTab && RightEdgeOf(m_currentTab) > freeUpTo())
        ++m_firstVisibleTab;
}

// A last tab that lies under the arrows' plate has to be scrolled to as well.
bool CTabStripDlg::HasMoreRight() const
{
    // Without tabs this is -1, and RightEdgeOf then gives the strip's left edge.
    const int last = TabCount() - 1;
    // Once the last tab is the first one shown, scrolling cannot move it further, so the arrows'
    // room no longer counts.
    if (HasMoreLeft() && m_firstVisibleTab < last)
        return RightEdgeOf(last) > LeftArrowRect(m_stripRect).left;
    return RightEdgeOf(last) >= m_stripRect.right;
}

int CTabStripDlg::RightEdgeOf(int tab) const
{
    int right = m_stripRect.left;
    for (int i = m_firstVisibleTab; i <= tab; ++i)
        right += m_tabs[i].width;
    return right;
}

int CTabStripDlg::HitTestTab(POINT point) const
{
    const auto touches = [point](const RECT& r) {
        return RECT{r.left, r.top, r.right + 1, r.bottom + 1}.Contains(point);
    };
    if (!touches(m_stripRect))
        return kHitNothing;
    // The arrows lie over the tabs, so they are tested before them.
    if (HasMoreRight() && touches(RightArrowRect(m_stripRect)))
        return kHitRightArrow;
    if (HasMoreLeft() && touches(LeftArrowRect(m_stripRect)))
        return kHitLeftArrow;

    int right = m_stripRect.left;
    for (int i = m_firstVisibleTab; i < TabCount(); ++i) {
        right += m_tabs[i].width;
        // With widths 80 and 60 from 0, x = 79 hits the first tab, 80 the second and 140 nothing.
        if (right > point.x)
            return i;
    }
    return kHitNothing;
}

// Keys

void CTabStripDlg::OnStripKey(int key)
{
    const bool backwards = key == VK_LEFT || key == VK_UP || (key == VK_TAB && IsKeyDown(VK_SHIFT));
    const bool sideways = key == VK_LEFT || key == VK_RIGHT;
    if (!sideways && key != VK_UP && key != VK_DOWN && key != VK_TAB)
        return;

    const int neighbour = m_currentTab + (backwards ? -1 : 1);
    // Left and right walk through the tabs and leave the strip at its ends: with tab 2 of three
    // current, Right finds no neighbour 3 and goes on to the next control. Up, Down and Tab leave
    // at once.
    if (sideways && neighbour >= 0 && neighbour < TabCount())
        SelectTab(m_tabs[neighbour].id);
    else
        PostMessage(Handle(), WM_NEXTDLGCTL, backwards);
    EnsureCurrentTabVisible();
    RedrawStrip();
}

void CTabStripDlg::OnStripFocus(bool focused)
{
    m_stripFocused = focused;
    if (focused)
        EnsureCurrentTabVisible();
    RedrawStrip();
}

// Pen

void CTabStripDlg::OnLButtonDown(UINT, POINT point)
{
    const int previousX = std::exchange(m_lastDownX, point.x);
    m_pressedTab = HitTestTab(point);
    // Presses on an arrow stop here, so tapping it quickly scrolls each time and makes no double
    // tap. Their position is stored all the same, as OnLButtonUp compares with it.
    if (m_pressedTab < 0)
        return;

    const auto now = std::chrono::steady_clock::now();
    const auto previousTime = std::exchange(m_lastDownTime, now);
    if (now - previousTime < kDoubleTapTime && std::abs(point.x - previousX) < ScaleX(kTapSlop)) {
        m_pressedTab = kHitNothing;
        // The release that follows should not select: at x = 100 it is now 100 away from the
        // stored position, which is no tap.
        m_lastDownX = 0;
        OnTabDoubleTap();
    } else {
        // With the capture, moves and the release still arrive when the pen leaves the window.
        SetCapture(Handle());
    }
}

void CTabStripDlg::OnMouseMove(UINT, POINT point)
{
    if (m_pressedTab >= 0)
        DragScroll(point.x);
}

void CTabStripDlg::OnLButtonUp(UINT, POINT point)
{
    ReleaseCapture();
    // Where the pen is released decides what a tap hits; m_pressedTab matters only for dragging.
    if (std::abs(point.x - m_lastDownX) < ScaleX(kTapSlop))
        TapStrip(point);
    else if (m_pressedTab >= 0)
        DragScroll(point.x);
    m_pressedTab = kHitNothing;
}

void CTabStripDlg::TapStrip(POINT point)
{
    const int hit = HitTestTab(point);
    // The right arrow stops at the last tab. The left one needs no limit here, since HitTestTab
    // reports it only if HasMoreLeft is true.
    if (hit == kHitRightArrow)
        m_firstVisibleTab = std::min(m_firstVisibleTab + 1, TabCount() - 1);
    else if (hit == kHitLeftArrow)
        --m_firstVisibleTab;
    else if (hit >= 0 && hit == m_currentTab)
        SetFocus(KeyCatcher());
    else if (hit >= 0)
        SelectTab(m_tabs[hit].id);
    RedrawStrip();
}

// The pressed tab follows the pen: as many tabs stay before it as there is room for on the pen's left.
void CTabStripDlg::DragScroll(int x)
{
    m_firstVisibleTab = m_pressedTab;
    // With tabs 80 wide, tab 3 pressed and the pen at 200, tabs 2 and 1 fit and leave 40, too
    // little for tab 0. The strip then starts with tab 1, and tab 3 covers 160 to 240, under the
    // pen.
    while (m_firstVisibleTab > 0 && m_tabs[m_firstVisibleTab - 1].width < x)
        x -= m_tabs[--m_firstVisibleTab].width;
    RedrawStrip();
}

// Painting

void CTabStripDlg::RedrawStrip()
{
    // The area begins at the page's lower edge and so takes in the line between page and strip.
    InvalidateRect(Handle(), {m_stripRect.left, m_pageRect.bottom, m_stripRect.right, m_stripRect.bottom});
}

void CTabStripDlg::Paint(DC& dc)
{
    const RECT& strip = m_stripRect;
    dc.FillRect(strip, GetSysColor(COLOR_BTNFACE));
    dc.FillRect({strip.left, strip.top, strip.right, strip.top + ScaleY(1)}, GetSysColor(COLOR_WINDOWFRAME));

    int x = strip.left;
    for (int i = m_firstVisibleTab; i < TabCount() && x < strip.right; ++i) {
        const RECT rect{x, strip.top, x + m_tabs[i].width, strip.bottom};
        // The face goes before the label, which it would otherwise cover.
        if (i == m_currentTab)
            PaintCurrentTabFace(dc, rect);
        DrawTabLabel(dc, m_tabs[i], rect, m_blinkLit);
        x = rect.right;
        // The divider lies in the first column of the next tab, not in this one's width.
        DrawDivider(dc, strip, x);
    }
    // The arrows come last, because their plate has to cover the tabs beneath.
    DrawScrollArrows(dc);
}

// It covers the strip's top edge, and so joins its page.
void CTabStripDlg::PaintCurrentTabFace(DC& dc, const RECT& rect)
{
    dc.FillRect(rect, GetBkBrush());
    // The face has just covered the divider that the tab before it drew, so it is drawn again. The
    // first tab has none on its left.
    if (m_currentTab > 0)
        DrawDivider(dc, m_stripRect, rect.left);
    if (m_stripFocused) {
        const int middle = (rect.top + rect.bottom) / 2;
        // At 96 dpi a tab from 80 to 160 in a strip from 270 to 294 gets a frame from 83 to 158
        // and from 273 to 292. The added 1 makes up for the right and bottom edges, which GDI
        // leaves out of a rectangle.
        const RECT frame{rect.left + ScaleX(kFrameInset), middle - ScaleY(kFrameHalfHeight),
                         rect.right - ScaleX(kFrameInset) + 1, middle + ScaleY(kFrameHalfHeight) + 1};
        dc.Rectangle(frame, Pen{GetSysColor(COLOR_HIGHLIGHT), ScaleX(1)});
    }
}

void CTabStripDlg::DrawScrollArrows(DC& dc) const
{
    if (!HasMoreLeft() && !HasMoreRight())
        return;

    // One plate reaches to the strip's end, so that no scrap of a caption shows between or behind the arrows.
    const RECT left = LeftArrowRect(m_stripRect);
    const RECT right = RightArrowRect(m_stripRect);
    RECT plate = m_stripRect;
    // The plate starts one line's width before the leftmost arrow shown: at 189 for a left arrow
    // at 190, or at 207 if there is only the right one at 208.
    plate.left = (HasMoreLeft() ? left : right).left - ScaleX(1);
    dc.Rectangle(plate, Pen{GetSysColor(COLOR_WINDOWFRAME), ScaleX(1)}, Brush(GetSysColor(COLOR_BTNFACE)));

    if (HasMoreRight())
        SkinImages().DrawIcon(SkinImage::RightArrow, dc, {right.left, IconTop(right)});
    if (HasMoreLeft())
        SkinImages().DrawIcon(SkinImage::LeftArrow, dc, {left.left, IconTop(left)});
}
