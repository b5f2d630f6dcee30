#pragma once

#include "common/ui/image_picker.h"

#include <vector>

namespace UI {

// A picker whose cells have their own widths and flow into rows, each as high as its highest cell.
class CRyvWMUI_FloatListImageCtrl : public CRyvWMUI_ImagePicker {
public:
    class MFLICtrlObserver {
    public:
        // A tap or Enter.
        virtual void OnChooseImage(CRyvWMUI_FloatListImageCtrl& picker, int index) = 0;
        // An arrow key.
        virtual void OnSelectImage(CRyvWMUI_FloatListImageCtrl& picker, int index) = 0;

    protected:
        ~MFLICtrlObserver() = default;
    };

    CRyvWMUI_FloatListImageCtrl(MFLICtrlObserver* observer, int horizontalGap, int verticalGap);

protected:
    // Calls LayoutItem for every cell, the new one included.
    void AddItem(int width, int height);

private:
    int GetCount() const override { return static_cast<int>(m_cells.size()); }
    void ArrangeCells() override;
    RECT GetCellRect(int index) const override { return m_cells[index]; }
    int HitTest(POINT point) const override;
    int CellAbove(int index) const override;
    int CellBelow(int index) const override;
    void ReportChosen(int index) override;
    void ReportSelected(int index) override;

    void RecalculateCells();
    int GetRowOf(int index) const;
    int GetRowEnd(int row) const;
    int CellInRow(int row, int left) const;

    MFLICtrlObserver* m_observer;
    std::vector<RECT> m_cells;
    std::vector<int> m_rowStarts;
};

} // namespace UI
