#pragma once

#include "app/ui/dialogs/ok_cancel_dlg.h"
#include "app/ui/skin_colors.h"

// Edits a copy of a colour scheme: one colour at a time, or all of them from the skin or from a file.
class CColorSchemeDlg : public COkCancelDlg {
public:
    explicit CColorSchemeDlg(const ColorScheme& colors) : m_colors(colors) {}

    int DoModal(HWND parent);
    const ColorScheme& GetColors() const { return m_colors; }

private:
    void OnInitDialog() override;
    void OnNotify(const NMHDR& notification) override;
    void OnDrawItem(const DRAWITEMSTRUCT& row) override;
    CRyvString GetSoftKeyCap(TSoftKey key) override;
    void OnSoftKey(TSoftKey key) override;

    void ShowMenu();
    void ChangeSelected();
    void Load();
    void Save();
    void SetColors(const ColorScheme& colors);

    ColorScheme m_colors;
};
