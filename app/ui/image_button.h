#pragma once

#include "app/ui/skinned.h"
#include "common/ui/wnd.h"

#include <memory>

// A push button that shows one skin image. Its parent gets WM_COMMAND with kCommandId, and tells its buttons apart by
// their windows.
class CImageButton : public Skinned<UI::CRyvWMUI_Wnd> {
public:
    static constexpr int kCommandId = 0xFFFF;

    CImageButton(HWND parent, const RECT& rect, int image);

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnKeyDown(int key) override;
    void OnKeyUp(int key) override;
    void OnChar(char16_t character) override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnLButtonUp(UINT flags, POINT point) override;
    void OnSetFocus(HWND) override { Redraw(); }
    void OnKillFocus(HWND) override { Redraw(); }
    void Paint(DC& dc) override;

    void Click();

    const int m_image;
    bool m_pressed = false;
};

// Hidden until the caller shows it.
std::unique_ptr<CImageButton> CreateImageButton(HWND parent, const RECT& rect, int image);
