#pragma once

#include "common/ui/image_picker.h"

namespace UI {

// A picker whose cells all have one size and stand in a grid.
class CRyvWMUI_ListImageCtrl : public CRyvWMUI_ImagePicker {
public:
    class MLICtrlObserver {
    public:
        // A tap or Enter.
        virtual void OnChooseImage(CRyvWMUI_ListImageCtrl& picker, int index) = 0;
        // An arrow key.
        virtual void OnSelectImage(CRyvWMUI_ListImageCtrl& picker, int index) = 0;

    protected:
        ~MLICtrlObserver() = default;
    };

    CRyvWMUI_ListImageCtrl(MLICtrlObserver* observer, int count, int cellWidth, int cellHeight, int horizontalGap,
                           int verticalGap);

    // For a grid that follows the size of its dialog.
    void SetCellSize(SIZE size);

protected:
    void OnCreate() override;

private:
    int GetCount() const override { return m_count; }
    void ArrangeCells() override;
    RECT GetCellRect(int index) const override;
    int HitTest(POINT point) const override;
    int CellAbove(int index) const override;
    int CellBelow(int index) const override;
    void ReportChosen(int index) override;
    void ReportSelected(int index) override;

    SIZE Pitch() const;
    int GetRows() const { return (m_count + m_columns - 1) / m_columns; }

    MLICtrlObserver* m_observer;
    int m_count;
    SIZE m_cell;
    int m_columns = 1;
};

} // namespace UI
