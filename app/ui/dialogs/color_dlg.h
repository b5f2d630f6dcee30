/*
 * Declares a modal colour editor that is given a colour, run with DoModal and then asked for the
 * result with GetColor.
 */
#pragma once

#include "app/ui/dialogs/color_channels.h"
#include "app/ui/dialogs/ok_cancel_dlg.h"

// Edits one colour by its channels, or takes it from the palette.
class CColorDlg : public COkCancelDlg {
public:
    explicit CColorDlg(COLORREF initial) : m_channels(SplitColor(initial)) {}

    int DoModal(HWND parent);
    // This follows every change at once, so after a cancelled dialog it may differ from the
    // initial colour; check DoModal's result first.
    COLORREF GetColor() const { return JoinColor(m_channels); }

private:
    void OnInitDialog() override;
    bool DoDataExchange(UI::Exchange direction) override;
    void OnCommand(int code, int id, HWND control) override;
    Brush OnCtlColor(DC& dc, HWND control) override;

    void ShowColor();
    void SetChannel(size_t channel, uint8_t value);
    void TakeTrackPosition(size_t channel);
    void TakeTypedNumber(size_t channel);
    void ChooseFromPalette();

    ColorChannels m_channels;
};
