#include "common/ui/float_list_image_ctrl.h"

#include <algorithm>

namespace UI {

CRyvWMUI_FloatListImageCtrl::CRyvWMUI_FloatListImageCtrl(MFLICtrlObserver* observer, int horizontalGap, int verticalGap)
    : CRyvWMUI_ImagePicker(horizontalGap, verticalGap), m_observer(observer)
{
}

void CRyvWMUI_FloatListImageCtrl::AddItem(int width, int height)
{
    m_cells.push_back(RECT::At({}, {width, height}));
    SetScrollPos(0);
    Rearrange();
}

void CRyvWMUI_FloatListImageCtrl::ArrangeCells()
{
    const int position = GetScrollPos();
    // A scroll bar that comes or goes changes the width, and with that the rows and the range.
    for (int pass = 0, width = -1; pass < 2 && width != GetClientWidth(); ++pass) {
        width = GetClientWidth();
        RecalculateCells();
        SetScrollInfo(0, m_cells.empty() ? 0 : m_cells.back().bottom + Gap().cy, GetClientHeight(), position);
    }
}

void CRyvWMUI_FloatListImageCtrl::RecalculateCells()
{
    const int width = GetClientWidth();
    m_rowStarts.clear();
    RECT last{0, 0, 0, 1};
    for (int index = 0; index < GetCount(); ++index) {
        const SIZE size = m_cells[index].Size();
        if (index > 0 && last.right + Gap().cx + size.cx <= width) {
            last = RECT::At({last.right + Gap().cx, last.top}, {size.cx, std::max(size.cy, last.Height())});
        } else {
            last = RECT::At({Gap().cx + 1, last.bottom + Gap().cy}, size);
            m_rowStarts.push_back(index);
        }
        m_cells[index] = last;
        for (int neighbour = m_rowStarts.back(); neighbour < index; ++neighbour)
            m_cells[neighbour].bottom = last.bottom;
    }
}

int CRyvWMUI_FloatListImageCtrl::GetRowOf(int index) const
{
    return static_cast<int>(std::ranges::upper_bound(m_rowStarts, index) - m_rowStarts.begin()) - 1;
}

int CRyvWMUI_FloatListImageCtrl::GetRowEnd(int row) const
{
    return row + 1 < std::ssize(m_rowStarts) ? m_rowStarts[row + 1] : GetCount();
}

// The last cell of the row that does not start to the right of `left`.
int CRyvWMUI_FloatListImageCtrl::CellInRow(int row, int left) const
{
    int index = m_rowStarts[row];
    while (index + 1 < GetRowEnd(row) && m_cells[index + 1].left <= left)
        ++index;
    return index;
}

// The gap before a cell and the one above it count as the cell's.
int CRyvWMUI_FloatListImageCtrl::HitTest(POINT point) const
{
    const auto start = std::ranges::find_if(m_rowStarts, [&](int first) { return m_cells[first].bottom >= point.y; });
    if (start == m_rowStarts.end())
        return -1;
    for (int index = *start, end = GetRowEnd(GetRowOf(index)); index < end; ++index) {
        if (m_cells[index].right >= point.x)
            return index;
    }
    return -1;
}

int CRyvWMUI_FloatListImageCtrl::CellAbove(int index) const
{
    const int row = GetRowOf(index);
    return row > 0 ? CellInRow(row - 1, m_cells[index].left) : 0;
}

int CRyvWMUI_FloatListImageCtrl::CellBelow(int index) const
{
    const int row = GetRowOf(index);
    return row + 1 < std::ssize(m_rowStarts) ? CellInRow(row + 1, m_cells[index].left) : GetCount() - 1;
}

void CRyvWMUI_FloatListImageCtrl::ReportChosen(int index)
{
    if (m_observer)
        m_observer->OnChooseImage(*this, index);
}

void CRyvWMUI_FloatListImageCtrl::ReportSelected(int index)
{
    if (m_observer)
        m_observer->OnSelectImage(*this, index);
}

} // namespace UI
