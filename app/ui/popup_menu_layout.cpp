#include "app/ui/popup_menu_layout.h"

#include "common/ui/hidpi.h"
#include "platform/ui/messages.h"

#include <algorithm>

namespace {

// At 96 dpi.
constexpr int kGap = 1;
constexpr int kRowContent = 16;
constexpr int kWideRowContent = 25;
constexpr int kCaptionPaddingX = 10;
constexpr int kCaptionPaddingY = 3;
constexpr int kSubmenuMarkRoom = 13;
constexpr int kTextEndRoom = 3;

// By MenuAlign: how far the anchor lies from the top left corner, in halves of the menu's width and height.
constexpr POINT kAnchorHalves[] = {{0, 0}, {1, 0}, {2, 0}, {0, 2}, {1, 2}, {2, 2}, {0, 1}, {2, 1}};

int FitStart(int start, int length, int areaStart, int areaEnd)
{
    return std::max(std::min(start, areaEnd - length), areaStart);
}

} // namespace

CPopupMenuLayout::CPopupMenuLayout(const CPopupMenu& menu, const Font& font, bool wideRows, int maxHeight)
{
    MakeCells(menu);
    if (m_cells.empty())
        return;

    const SIZE gap{ScaleX(kGap), ScaleY(kGap)};
    const int captionHeight = menu.caption.IsEmpty() ? 0 : IconHeight() + 2 * ScaleY(kCaptionPaddingY);
    const int cellHeight = ScaleY(wideRows ? kWideRowContent : kRowContent) + 2 * ScaleY(kMargin);

    const int count = static_cast<int>(m_cells.size());
    const int rowsThatFit = std::max((maxHeight - 2 * gap.cy - captionHeight) / (cellHeight + gap.cy), 1);
    const int columns = (count - 1) / rowsThatFit + 1;
    m_rows = (count - 1) / columns + 1;

    int cellWidth = cellHeight;
    for (const MenuCell& cell : m_cells)
        cellWidth = std::max(cellWidth, ContentWidth(*cell.item, font));
    if (!menu.caption.IsEmpty()) {
        const int captionWidth = font.GetTextExtent(menu.caption).cx + 2 * ScaleX(kCaptionPaddingX);
        cellWidth = std::max(cellWidth, (captionWidth + gap.cx) / columns - gap.cx);
    }

    const SIZE pitch{cellWidth + gap.cx, cellHeight + gap.cy};
    for (int i = 0; i < count; ++i) {
        const POINT at{gap.cx + i / m_rows * pitch.cx, gap.cy + captionHeight + i % m_rows * pitch.cy};
        m_cells[i].rect = RECT::At(at, {cellWidth, cellHeight});
    }
    m_size = {gap.cx + columns * pitch.cx, gap.cy + captionHeight + m_rows * pitch.cy};
}

void CPopupMenuLayout::MakeCells(const CPopupMenu& menu)
{
    for (const CPopupMenuItem& item : menu.Items()) {
        m_hasIcons |= !item.icons.IsEmpty();
        if (item.kind != MenuItemKind::Separator)
            m_cells.push_back({.item = &item});
        else if (!m_cells.empty())
            m_cells.back().separatorBelow = true;
    }
}

int CPopupMenuLayout::ContentWidth(const CPopupMenuItem& item, const Font& font) const
{
    int width = 2 * ScaleX(kMargin);
    if (m_hasIcons)
        width += IconWidth();
    if (!item.text.IsEmpty())
        width += (m_hasIcons ? ScaleX(kIconGap) : 0) + font.GetTextExtent(item.text).cx;
    if (item.kind == MenuItemKind::Submenu)
        width += ScaleX(kSubmenuMarkRoom);
    else if (!item.text.IsEmpty())
        width += ScaleX(kTextEndRoom);
    return width;
}

RECT CPopupMenuLayout::Place(const RECT& workArea, POINT anchor, MenuAlign align) const
{
    const POINT halves = kAnchorHalves[static_cast<int>(align)];
    const int left = FitStart(anchor.x - m_size.cx * halves.x / 2, m_size.cx, workArea.left, workArea.right);
    const int top = FitStart(anchor.y - m_size.cy * halves.y / 2, m_size.cy, workArea.top, workArea.bottom);
    return {left, top, std::min(left + m_size.cx, workArea.right), std::min(top + m_size.cy, workArea.bottom)};
}

int CPopupMenuLayout::HitTest(POINT point) const
{
    const auto found = std::ranges::find_if(m_cells, [point](const MenuCell& cell) {
        const RECT& r = cell.rect;
        return point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom;
    });
    return found == m_cells.end() ? kNoCell : static_cast<int>(found - m_cells.begin());
}

int CPopupMenuLayout::Neighbour(int cell, int arrowKey) const
{
    const int last = static_cast<int>(m_cells.size()) - 1;
    switch (arrowKey) {
    case VK_UP: return cell > 0 ? cell - 1 : last;
    case VK_DOWN: return cell < last ? cell + 1 : 0;
    case VK_LEFT:
        if (IsInFirstColumn(cell))
            return cell == 0 ? last : 0;
        return cell - m_rows;
    case VK_RIGHT: return cell == last ? 0 : std::min(std::max(cell, 0) + m_rows, last);
    default: return cell;
    }
}
