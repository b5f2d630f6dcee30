#pragma once

#include "common/ui/scroll_wnd.h"

namespace UI {

// What both pickers share: cells that are chosen by a tap or by the arrow keys and Enter. A picker draws only the
// selection's frame; a derived class draws each cell, or puts a child window on it.
class CRyvWMUI_ImagePicker : public CRyvWMUI_ScrollWnd {
public:
    // -1 for none.
    int GetSelectImage() const { return m_selected; }
    // An index that no cell has selects the first. Returns the selection; the observer is not told.
    int SetSelectImage(int index);

protected:
    CRyvWMUI_ImagePicker(int horizontalGap, int verticalGap) : m_gap{horizontalGap, verticalGap} {}

    // Both rectangles are in client coordinates.
    virtual void RedrawImage(int /*index*/, const RECT& /*cell*/, DC& /*dc*/) {}
    virtual void LayoutItem(int /*index*/, const RECT& /*cell*/) {}

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnWindowPosChanged(const WINDOWPOS& change) override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnKeyDown(int key) override;
    void OnScroll() override { ReLayoutItems(); }
    void Paint(DC& dc) override;

    SIZE Gap() const { return m_gap; }
    // Places the cells for the current size and sets the scroll range.
    void Rearrange();

private:
    virtual int GetCount() const = 0;
    virtual void ArrangeCells() = 0;
    // Both in content coordinates, that is, before scrolling.
    virtual RECT GetCellRect(int index) const = 0;
    virtual int HitTest(POINT point) const = 0;
    virtual int CellAbove(int index) const = 0;
    virtual int CellBelow(int index) const = 0;
    virtual void ReportChosen(int index) = 0;
    virtual void ReportSelected(int index) = 0;

    bool HasSelection() const { return m_selected >= 0 && m_selected < GetCount(); }
    RECT GetImageRect(int index) const { return GetCellRect(index).Offset(0, -GetScrollPos()); }
    void MoveSelection(int index);
    void HighliteSelectImage(DC& dc) const;
    void SynchronizeSelectImage();
    void ReLayoutItems();

    SIZE m_gap;
    int m_selected = -1;
    // Setting the scroll range can change the client size, which would start the arranging over.
    bool m_arranging = false;
};

} // namespace UI
