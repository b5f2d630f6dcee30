/*
 * Arranges equally sized cells in a grid and translates between cell indexes and points.
 * ArrangeCells settles the number of columns, and the drawing, tapping and arrow-key methods read
 * that number, so it must run again when the cell size or the client size changes. Choices and
 * selections go on to the observer, if there is one.
 */
#include "common/ui/list_image_ctrl.h"

#include <algorithm>

namespace UI {
namespace {

// Left free on every side for the selection's frame.
constexpr int kFrame = 1;

} // namespace

CRyvWMUI_ListImageCtrl::CRyvWMUI_ListImageCtrl(MLICtrlObserver* observer, int count, int cellWidth, int cellHeight,
                                               int horizontalGap, int verticalGap)
    : CRyvWMUI_ImagePicker(horizontalGap, verticalGap), m_observer(observer),
      m_count(count), m_cell{cellWidth, cellHeight}
{
}

void CRyvWMUI_ListImageCtrl::SetCellSize(SIZE size)
{
    m_cell = size;
    Rearrange();
}

void CRyvWMUI_ListImageCtrl::OnCreate()
{
    CRyvWMUI_ImagePicker::OnCreate();
    Rearrange();
}

SIZE CRyvWMUI_ListImageCtrl::Pitch() const
{
    // At least 1 each way, because the other methods divide by it.
    return {std::max(m_cell.cx + Gap().cx, 1), std::max(m_cell.cy + Gap().cy, 1)};
}

void CRyvWMUI_ListImageCtrl::ArrangeCells()
{
    // Read first, since emptying the range below loses it. The bar has to go before the client
    // area is measured at full width.
    const int position = GetScrollPos();
    SetScrollInfo(0, 0, 0, 0);

    const SIZE pitch = Pitch();
    const RECT usable = ClientRect().Inflated(-kFrame, -kFrame);
    // The last column needs no gap after it: with cells of 30, gaps of 5 and a width of 100, 105 /
    // 35 gives 3 columns, where 100 / 35 would give 2.
    const auto columnsIn = [&](int width) { return std::max((width + Gap().cx) / pitch.cx, 1); };
    m_columns = columnsIn(usable.Width());
    if ((usable.Height() + Gap().cy) / pitch.cy >= GetRows())
        return;

    // The rows do not fit, so the columns are counted again beside a scroll bar. GetRows depends
    // on m_columns and may now give more rows.
    m_columns = columnsIn(usable.Width() - GetSystemMetrics(SM_CXVSCROLL));
    SetScrollTic(pitch.cy);
    SetScrollInfo(0, GetRows() * pitch.cy - Gap().cy, GetClientHeight(), position);
}

RECT CRyvWMUI_ListImageCtrl::GetCellRect(int index) const
{
    // With 3 columns, index 7 stands in column 1 of row 2, both counted from 0.
    return RECT::At({index % m_columns * Pitch().cx + kFrame, index / m_columns * Pitch().cy + kFrame}, m_cell);
}

int CRyvWMUI_ListImageCtrl::HitTest(POINT point) const
{
    const SIZE pitch = Pitch();
    const int x = point.x - kFrame;
    const int y = point.y - kFrame;
    // Negative offsets must go before the division, which rounds towards zero and would put them
    // in the first row or column.
    if (x < 0 || y < 0 || point.x > m_columns * pitch.cx - Gap().cx)
        return -1;
    const bool inGap = x % pitch.cx > m_cell.cx || y % pitch.cy > m_cell.cy;
    const int index = y / pitch.cy * m_columns + x / pitch.cx;
    // The count also rules out the empty places in an unfinished last row.
    return inGap || index >= m_count ? -1 : index;
}

int CRyvWMUI_ListImageCtrl::CellAbove(int index) const
{
    return std::max(index - m_columns, 0);
}

int CRyvWMUI_ListImageCtrl::CellBelow(int index) const
{
    return std::min(index + m_columns, m_count - 1);
}

void CRyvWMUI_ListImageCtrl::ReportChosen(int index)
{
    if (m_observer)
        m_observer->OnChooseImage(*this, index);
}

void CRyvWMUI_ListImageCtrl::ReportSelected(int index)
{
    if (m_observer)
        m_observer->OnSelectImage(*this, index);
}

} // namespace UI
