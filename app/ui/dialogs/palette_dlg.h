#pragma once

#include "app/ui/dialogs/ok_cancel_dlg.h"
#include "common/ui/list_image_ctrl.h"

// The grid of fixed colours.
class CPaletteCtrl : public Skinned<UI::CRyvWMUI_ListImageCtrl> {
public:
    explicit CPaletteCtrl(MLICtrlObserver* observer);

    void Create(HWND parent);
    // Takes the largest cells with which the whole grid fits, and centres it.
    void FitInto(const RECT& box);

private:
    void RedrawImage(int index, const RECT& cell, DC& dc) override;
};

// Offers the palette. The selection is kept from one run to the next, whichever way the dialog ended.
class CPaletteDlg : public COkCancelDlg, private UI::CRyvWMUI_ListImageCtrl::MLICtrlObserver {
public:
    int DoModal(HWND parent);
    static COLORREF GetChosenColor();

private:
    void OnInitDialog() override;
    void OnScreenSizeChanged() override;
    void OnChooseImage(UI::CRyvWMUI_ListImageCtrl& picker, int index) override { OnSelectImage(picker, index); }
    void OnSelectImage(UI::CRyvWMUI_ListImageCtrl& picker, int index) override;

    CPaletteCtrl m_picker{this};
};
