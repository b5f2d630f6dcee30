/*
 * Turns WM_VSCROLL into a new position. OnMessage works out the target from the bar's state and
 * the line step, and ScrollTo applies it, tells the derived class and asks for a redraw.
 */
#include "common/ui/scroll_wnd.h"

namespace UI {

bool CRyvWMUI_ScrollWnd::Create(HWND parent, WindowStyle style, const RECT& rect)
{
    return CRyvWMUI_Wnd::Create(parent, style | WS_BORDER | WS_VSCROLL | WS_TABSTOP, rect);
}

void CRyvWMUI_ScrollWnd::OnCreate()
{
    SetScrollInfo(0, 0, 0, 0);
}

LRESULT CRyvWMUI_ScrollWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_VSCROLL)
        return 0;
    if (wParam == SB_THUMBPOSITION || wParam == SB_THUMBTRACK)
        ReleaseCapture();
    ScrollTo(ScrollTarget(GetScrollInfo(Handle()), m_scrollTic, wParam, lParam));
    return 0;
}

void CRyvWMUI_ScrollWnd::ScrollTo(int position)
{
    // Stored before OnScroll, so that an override calling GetScrollPos there gets the new
    // position.
    SetScrollPos(position);
    OnScroll();
    Redraw();
}

void CRyvWMUI_ScrollWnd::SetScrollInfo(int min, int max, int page, int position)
{
    ::SetScrollInfo(Handle(), {min, max, page, position});
}

} // namespace UI
