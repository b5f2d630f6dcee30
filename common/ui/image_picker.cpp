#include "common/ui/image_picker.h"

#include <utility>

namespace UI {

int CRyvWMUI_ImagePicker::SetSelectImage(int index)
{
    m_selected = index >= 0 && index < GetCount() ? index : 0;
    SynchronizeSelectImage();
    return m_selected;
}

LRESULT CRyvWMUI_ImagePicker::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == WM_GETDLGCODE ? DLGC_WANTARROWS : CRyvWMUI_ScrollWnd::OnMessage(message, wParam, lParam);
}

void CRyvWMUI_ImagePicker::OnWindowPosChanged(const WINDOWPOS& change)
{
    if (change.sized)
        Rearrange();
}

void CRyvWMUI_ImagePicker::OnLButtonDown(UINT /*flags*/, POINT point)
{
    m_selected = ClientRect().Contains(point) ? HitTest({point.x, point.y + GetScrollPos()}) : -1;
    SynchronizeSelectImage();
    if (HasSelection())
        ReportChosen(m_selected);
}

void CRyvWMUI_ImagePicker::OnKeyDown(int key)
{
    if (key == VK_RIGHT && m_selected < GetCount() - 1)
        MoveSelection(m_selected + 1);
    else if (!HasSelection())
        return;
    else if (key == VK_RETURN)
        ReportChosen(m_selected);
    else if (key == VK_LEFT && m_selected > 0)
        MoveSelection(m_selected - 1);
    else if (key == VK_UP)
        MoveSelection(CellAbove(m_selected));
    else if (key == VK_DOWN)
        MoveSelection(CellBelow(m_selected));
}

void CRyvWMUI_ImagePicker::Paint(DC& dc)
{
    HighliteSelectImage(dc);
    const int height = GetClientHeight();
    for (int index = 0; index < GetCount(); ++index) {
        if (const RECT cell = GetImageRect(index); cell.bottom > 0 && cell.top < height)
            RedrawImage(index, cell, dc);
    }
}

void CRyvWMUI_ImagePicker::Rearrange()
{
    if (std::exchange(m_arranging, true))
        return;
    ArrangeCells();
    m_arranging = false;
    ReLayoutItems();
    SynchronizeSelectImage();
}

void CRyvWMUI_ImagePicker::MoveSelection(int index)
{
    m_selected = index;
    SynchronizeSelectImage();
    ReportSelected(index);
}

void CRyvWMUI_ImagePicker::HighliteSelectImage(DC& dc) const
{
    if (HasSelection())
        dc.RoundRect(GetImageRect(m_selected).Inflated(1, 1), {ScaleX(3), ScaleY(3)}, {GetSysColor(COLOR_HIGHLIGHT)});
}

void CRyvWMUI_ImagePicker::SynchronizeSelectImage()
{
    if (HasSelection()) {
        if (const RECT cell = GetImageRect(m_selected); cell.top < 0 || cell.bottom > GetClientHeight())
            ScrollTo(GetCellRect(m_selected).top - m_gap.cy);
    }
    Redraw();
}

void CRyvWMUI_ImagePicker::ReLayoutItems()
{
    for (int index = 0; index < GetCount(); ++index)
        LayoutItem(index, GetImageRect(index));
}

} // namespace UI
