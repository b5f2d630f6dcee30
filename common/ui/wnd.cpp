/*
 * Receives a window's messages through a procedure bound to the object and hands them to the
 * virtual handlers. WndProc also keeps the handle, set on creation and cleared on destruction,
 * through which the other methods act on the window. Painting and control colours first pass
 * through helpers that supply the default brush and text colour.
 */
#include "common/ui/wnd.h"

namespace UI {

CRyvWMUI_WndBase::~CRyvWMUI_WndBase()
{
    // A page that never had a window may be deleted on the thread that made it.
    if (Handle())
        AbandonWindow(Handle());
}

void CRyvWMUI_WndBase::Show(bool show)
{
    ShowWindow(Handle(), show);
    if (show)
        BringWindowToTop(Handle());
}

void CRyvWMUI_WndBase::Move(int x, int y)
{
    // The size is read back from the window, so only the position changes.
    MoveAndResize(RECT::At({x, y}, GetWindowPlacement(Handle()).Size()));
}

void CRyvWMUI_WndBase::Resize(int width, int height)
{
    MoveAndResize(RECT::At(GetWindowPlacement(Handle()).TopLeft(), {width, height}));
}

void CRyvWMUI_WndBase::MoveAndResize(int x, int y, int width, int height)
{
    MoveAndResize(RECT::At({x, y}, {width, height}));
}

WNDPROC CRyvWMUI_WndBase::Procedure()
{
    // The procedure holds a plain pointer to this object, which therefore has to stay at its
    // address for as long as the window can send messages.
    return std::bind_front(&CRyvWMUI_WndBase::WndProc, this);
}

// A handler may delete the object, so nothing here touches it after calling one.
LRESULT CRyvWMUI_WndBase::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const int number = static_cast<int>(wParam);
    switch (message) {
    case WM_CREATE:
    case WM_INITDIALOG:
        // Stored before OnCreate, whose overrides already use Handle, for instance to set a scroll
        // range.
        m_window = window;
        OnCreate();
        break;
    // With the handle cleared, the destructor does not abandon a window that is already gone.
    case WM_DESTROY: m_window = nullptr; break;
    case WM_PAINT: PaintWnd(RecordFromParam<DC>(lParam)); break;
    case WM_CTLCOLOR: ChooseControlColors(RecordFromParam<CTLCOLOR>(lParam)); break;
    case WM_WINDOWPOSCHANGED: OnWindowPosChanged(RecordFromParam<WINDOWPOS>(lParam)); break;
    // wParam carries two numbers: 0x00010005 is code 1 from control 5.
    case WM_COMMAND: OnCommand(HIWORD(wParam), LOWORD(wParam), WindowFromParam(lParam)); break;
    case WM_NOTIFY: OnNotify(RecordFromParam<NMHDR>(lParam)); break;
    case WM_DRAWITEM: OnDrawItem(RecordFromParam<DRAWITEMSTRUCT>(lParam)); break;
    case WM_MEASUREITEM: OnMeasureItem(RecordFromParam<MEASUREITEMSTRUCT>(lParam)); break;
    case WM_TIMER: OnTimer(number); break;
    case WM_KEYDOWN: OnKeyDown(number); break;
    case WM_KEYUP: OnKeyUp(number); break;
    case WM_CHAR: OnChar(static_cast<char16_t>(wParam)); break;
    case WM_LBUTTONDOWN: OnLButtonDown(number, PointFromParam(lParam)); break;
    case WM_LBUTTONUP: OnLButtonUp(number, PointFromParam(lParam)); break;
    case WM_MOUSEMOVE: OnMouseMove(number, PointFromParam(lParam)); break;
    case WM_SETFOCUS: OnSetFocus(WindowFromParam(wParam)); break;
    case WM_KILLFOCUS: OnKillFocus(WindowFromParam(wParam)); break;
    case WM_CLOSE: OnClose(); break;
    // Only here does a handler's result become the answer to the message; the cases above answer
    // 0.
    default: return OnMessage(message, wParam, lParam);
    }
    return 0;
}

void CRyvWMUI_WndBase::PaintWnd(DC& dc)
{
    dc.FillRect(dc.GetClipBox(), GetBkBrush());
    dc.SetTextColor(GetTextColor());
    Paint(dc);
}

void CRyvWMUI_WndBase::ChooseControlColors(CTLCOLOR& request)
{
    // A brush from the override means that it has set the text colour too, so neither is touched.
    // Otherwise both come from the window's defaults.
    request.brush = OnCtlColor(request.dc, request.control);
    if (request.brush)
        return;
    request.dc.SetTextColor(GetTextColor());
    request.brush = GetBkBrush();
}

bool CRyvWMUI_Wnd::Create(HWND parent, WindowStyle style, const RECT& rect)
{
    // CS_DBLCLKS makes the second of two quick taps arrive as a double click instead of another
    // WM_LBUTTONDOWN.
    return CreateWindow(parent, style | WS_CHILD | CS_DBLCLKS, rect, Procedure()) != nullptr;
}

} // namespace UI
