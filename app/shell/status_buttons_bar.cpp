/*
 * Keeps one row of icon buttons, the global ones first and then a group for each account, and
 * scrolls it by whole groups when the window is too narrow. LayOut turns the groups into cells
 * from left to right, and painting, tapping and GetButtonPoint all go through it, so they agree on
 * where a button is. It reads m_scrollLimit to decide whether the left arrow takes up space.
 * Update works out that limit from the client width and the button counts, so it has to follow a
 * change of either. A press is remembered in m_pressed and reported to the owner on release.
 */
#include "app/shell/status_buttons_bar.h"

#include "sdk/protocols_manager.h"

#include <algorithm>

namespace {

// At 96 dpi.
constexpr int kBarHeight = 28;
constexpr int kButtonSize = 24;
constexpr int kGroupGap = 6;

constexpr uint8_t kOpaque = 255;
constexpr uint8_t kDimmed = 64;

} // namespace

CStatusButtonsBar::CStatusButtonsBar(IStatusBarOwner& owner) : m_owner(owner), m_global{kAllAccounts} {}

int CStatusButtonsBar::Height()
{
    return ScaleY(kBarHeight);
}

bool CStatusButtonsBar::Create(HWND parent, const RECT& rect)
{
    // No tab stop: the bar has no use for keys, and a tap on it must leave them with the list.
    return CRyvWMUI_Wnd::Create(parent, WS_VISIBLE, rect);
}

void CStatusButtonsBar::AddAccount(AccountId account)
{
    m_groups.push_back({account});
    Update();
}

void CStatusButtonsBar::RemoveAccount(AccountId account)
{
    std::erase_if(m_groups, [account](const StatusButtonGroup& group) { return group.account == account; });
    Update();
}

void CStatusButtonsBar::AddButton(AccountId account, LayeredIcon icon)
{
    if (StatusButtonGroup* group = FindGroup(account))
        group->buttons.Add(std::move(icon));
    Update();
}

void CStatusButtonsBar::SetButton(AccountId account, int button, LayeredIcon icon)
{
    if (LayeredIcon* shown = FindButton({account, button}))
        *shown = std::move(icon);
    // All buttons are equally wide, so a new icon leaves the layout and the scroll limit as they
    // were and Update is not needed.
    Redraw();
}

void CStatusButtonsBar::RemoveButton(AccountId account, int button)
{
    if (StatusButtonGroup* group = FindGroup(account))
        group->buttons.RemoveAt(button);
    Update();
}

std::optional<POINT> CStatusButtonsBar::GetButtonPoint(AccountId account, int button) const
{
    for (const Cell& cell : LayOut(m_firstVisibleGroup).cells) {
        if (cell.button == ButtonId{account, button})
            return ClientToScreen(Handle(), {cell.left, 0});
    }
    return std::nullopt;
}

void CStatusButtonsBar::OnWindowPosChanged(const WINDOWPOS& change)
{
    // A mere move leaves the width, and with it the scroll limit, unchanged.
    if (change.sized)
        Update();
}

void CStatusButtonsBar::OnLButtonDown(UINT, POINT point)
{
    // Capture brings the release here even if the pointer has left the bar by then.
    SetCapture(Handle());
    const Layout layout = LayOut(m_firstVisibleGroup);
    const auto hits = [&point](int left) { return point.x >= left && point.x < left + ScaleX(kButtonSize); };

    m_pressed.reset();
    // The cells are tried before the left arrow: without scrolling the arrow takes no space, and
    // its position is that of the first account button. The left arrow moves on to later groups,
    // and the space after the last button moves back.
    if (const auto cell = std::ranges::find_if(layout.cells, hits, &Cell::left); cell != layout.cells.end())
        m_pressed = cell->button;
    else if (hits(layout.leftArrow))
        m_firstVisibleGroup = std::min(m_firstVisibleGroup + 1, m_scrollLimit);
    else if (point.x >= layout.end)
        m_firstVisibleGroup = std::max(m_firstVisibleGroup - 1, 0);
    Redraw();
}

// The release point is not looked at: what was pressed counts, provided that the button still
// exists.
void CStatusButtonsBar::OnLButtonUp(UINT, POINT)
{
    ReleaseCapture();
    // The button stays pressed while its menu is open.
    if (m_pressed && FindButton(*m_pressed))
        m_owner.OnButtonClick(m_pressed->account, m_pressed->index);
    m_pressed.reset();
    Redraw();
}

LRESULT CStatusButtonsBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Windows sends this in place of the second button-down of a double click, so without it a
    // quick second tap would be lost.
    if (message == WM_LBUTTONDBLCLK)
        OnLButtonDown(static_cast<UINT>(wParam), PointFromParam(lParam));
    return 0;
}

void CStatusButtonsBar::Paint(DC& dc)
{
    const RECT client = ClientRect();
    const int height = client.Height();
    // Icon and outline are both centred on a square as wide as the bar is high, not on the cell.
    // With a client height of 28 at 96 dpi, the outline of 24 starts 2 pixels right of the cell's
    // left edge.
    const POINT inset{(height - IconWidth()) / 2, (height - IconHeight()) / 2};
    const SIZE button{ScaleX(kButtonSize), ScaleY(kButtonSize)};
    const Layout layout = LayOut(m_firstVisibleGroup);

    const Pen outline{GetSysColor(COLOR_WINDOWFRAME)};
    dc.Rectangle(client, outline);
    for (const Cell& cell : layout.cells) {
        SkinImages().DrawIcon(cell.icon, dc, {cell.left + inset.x, inset.y});
        if (cell.button == m_pressed)
            dc.Rectangle(RECT::At({cell.left + (height - button.cx) / 2, (height - button.cy) / 2}, button), outline);
    }
    if (m_scrollLimit > 0) {
        SkinImages().DrawIcon(SkinImage::LeftArrow, dc, {layout.leftArrow + inset.x, inset.y},
                              m_firstVisibleGroup < m_scrollLimit ? kOpaque : kDimmed);
        SkinImages().DrawIcon(SkinImage::RightArrow, dc, {client.right - IconWidth() - inset.x, inset.y},
                              m_firstVisibleGroup > 0 ? kOpaque : kDimmed);
    }
}

// The pointer may lead into m_groups, so adding or removing an account can make it stale.
CStatusButtonsBar::StatusButtonGroup* CStatusButtonsBar::FindGroup(AccountId account)
{
    if (account == kAllAccounts)
        return &m_global;
    const auto group = std::ranges::find(m_groups, account, &StatusButtonGroup::account);
    return group == m_groups.end() ? nullptr : &*group;
}

LayeredIcon* CStatusButtonsBar::FindButton(ButtonId button)
{
    StatusButtonGroup* group = FindGroup(button.account);
    const bool exists = group && button.index >= 0 && button.index < group->buttons.GetCount();
    return exists ? &group->buttons[button.index] : nullptr;
}

// The argument runs from 0 to the number of groups; the latter leaves only the global buttons.
CStatusButtonsBar::Layout CStatusButtonsBar::LayOut(int firstVisibleGroup) const
{
    const int buttonWidth = ScaleX(kButtonSize);
    const int gap = ScaleX(kGroupGap);
    Layout layout;
    // The running position is the layout's end itself, so it is right at both returns.
    int& x = layout.end;
    const auto place = [&](const StatusButtonGroup& group, int index) {
        layout.cells.push_back({{group.account, index}, x, group.buttons[index]});
        x += buttonWidth;
    };
    // The last cell is kept for the right arrow.
    const auto hasRoom = [&, width = GetClientWidth()] { return x + 2 * buttonWidth <= width; };

    for (int i = 0; i < m_global.buttons.GetCount(); ++i)
        place(m_global, i);
    x += gap;
    layout.leftArrow = x;
    if (m_scrollLimit > 0)
        x += buttonWidth;

    for (const StatusButtonGroup& group : std::span(m_groups).subspan(static_cast<size_t>(firstVisibleGroup))) {
        for (int i = 0; i < group.buttons.GetCount(); ++i) {
            if (!hasRoom()) {
                layout.showsLastButton = false;
                return layout;
            }
            place(group, i);
        }
        if (hasRoom())
            x += gap;
    }
    return layout;
}

// The second loop ends at the latest when the limit equals the number of groups, as LayOut then
// has no account button to leave out.
void CStatusButtonsBar::Update()
{
    const int buttonWidth = ScaleX(kButtonSize);
    const int groups = static_cast<int>(m_groups.size());
    int room = GetClientWidth() - (m_global.buttons.GetCount() + 2) * buttonWidth - ScaleX(kGroupGap);
    // Counts back from the last group while the groups still fit. With 240 pixels at 96 dpi, one
    // global button and groups of 3, 3 and 2 buttons, the room is 240 - 72 - 6 = 162, then 114, 42
    // and -30, so the limit is 1: the last two groups fit together.
    for (m_scrollLimit = groups; m_scrollLimit > 0; --m_scrollLimit) {
        room -= m_groups[static_cast<size_t>(m_scrollLimit - 1)].buttons.GetCount() * buttonWidth;
        if (room < 0)
            break;
    }
    // The gaps between the groups can still push the last button out of reach.
    while (!LayOut(m_scrollLimit).showsLastButton)
        ++m_scrollLimit;

    // Removing a group or widening the window can lower the limit below the current position.
    m_firstVisibleGroup = std::min(m_firstVisibleGroup, m_scrollLimit);
    Redraw();
}
