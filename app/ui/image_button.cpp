/*
 * Draws a skin image as a push button and turns keys and mouse clicks into one WM_COMMAND to the
 * parent. Pressing Enter, Space or the mouse button arms it, and the release goes through Click,
 * which sends the command.
 */
#include "app/ui/image_button.h"

CImageButton::CImageButton(HWND parent, const RECT& rect, int image) : m_image(image)
{
    Create(parent, WS_BORDER | WS_TABSTOP, rect);
}

LRESULT CImageButton::OnMessage(UINT message, WPARAM, LPARAM)
{
    // Without these codes the dialog would handle Tab and the arrows itself; OnKeyDown moves the
    // focus instead.
    return message == WM_GETDLGCODE ? DLGC_WANTARROWS | DLGC_WANTTAB : 0;
}

void CImageButton::OnKeyDown(int key)
{
    switch (key) {
    // A nonzero wParam means the previous control, so Shift+Tab goes backwards.
    case VK_TAB: PostMessage(Parent(), WM_NEXTDLGCTL, IsKeyDown(VK_SHIFT)); break;
    case VK_RIGHT:
    case VK_DOWN: PostMessage(Parent(), WM_NEXTDLGCTL, false); break;
    case VK_LEFT:
    case VK_UP: PostMessage(Parent(), WM_NEXTDLGCTL, true); break;
    case VK_RETURN:
    case VK_SPACE: m_pressed = true; break;
    default: break;
    }
}

void CImageButton::OnKeyUp(int)
{
    // A key pressed in another control and released here does nothing, because m_pressed was never
    // set.
    if (m_pressed)
        Click();
}

// Typing goes on to the dialog, so the focus need not be moved first.
void CImageButton::OnChar(char16_t character)
{
    if (character != u'\t' && character != u'\r' && character != u' ')
        SendMessage(Parent(), WM_CHAR, character);
}

void CImageButton::OnLButtonDown(UINT, POINT)
{
    // With the capture, the release arrives here even if the pointer has left the button.
    SetCapture(Handle());
    m_pressed = true;
    SetFocus(Handle());
}

void CImageButton::OnLButtonUp(UINT, POINT)
{
    ReleaseCapture();
    Click();
}

void CImageButton::Paint(DC& dc)
{
    const RECT client = ClientRect();
    SkinImages().DrawIcon(m_image, dc, {(client.right - IconWidth()) / 2, (client.bottom - IconHeight()) / 2});
    if (GetFocus() == Handle())
        dc.Rectangle(client, Pen{RGB(0, 0, 0)});
}

// The command comes last: the parent may destroy the button in answer to it.
void CImageButton::Click()
{
    m_pressed = false;
    SendMessage(Parent(), WM_COMMAND, MAKEWPARAM(kCommandId, BN_CLICKED), ToParam(Handle()));
}

std::unique_ptr<CImageButton> CreateImageButton(HWND parent, const RECT& rect, int image)
{
    return std::make_unique<CImageButton>(parent, rect, image);
}
