#pragma once

#include "common/ui/hidpi.h"
#include "platform/ui/drawing.h"
#include "platform/ui/window.h"

#include <atomic>

namespace UI {

// The base of every window: turns its messages into virtual calls. The object exists before its window and destroys
// it when it goes. Everything happens on the main thread, but any thread may call Redraw and take the handle.
class CRyvWMUI_WndBase {
public:
    virtual ~CRyvWMUI_WndBase();

    CRyvWMUI_WndBase(const CRyvWMUI_WndBase&) = delete;
    CRyvWMUI_WndBase& operator=(const CRyvWMUI_WndBase&) = delete;

    // Null before the window is created and after it is destroyed.
    HWND Handle() const { return m_window; }
    operator HWND() const { return m_window; }

    bool IsVisible() const { return IsWindowVisible(Handle()); }
    HWND Parent() const { return GetParent(Handle()); }

    void Redraw() const { InvalidateRect(Handle()); }
    void RedrawNow() const { UpdateWindow(Handle()); }

    // Showing also raises the window.
    void Show(bool show);
    void UpInZOrder() { Show(true); }

    void Move(int x, int y);
    void Resize(int width, int height);
    void MoveAndResize(int x, int y, int width, int height);
    void MoveAndResize(const RECT& rect) { MoveWindow(Handle(), rect); }

    RECT ClientRect() const { return GetClientRect(Handle()); }
    int GetClientWidth() const { return ClientRect().Width(); }
    int GetClientHeight() const { return ClientRect().Height(); }

protected:
    CRyvWMUI_WndBase() = default;

    virtual void OnCreate() {}
    virtual void OnWindowPosChanged(const WINDOWPOS& /*change*/) {}
    // Every message that has no operation of its own.
    virtual LRESULT OnMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return 0; }
    virtual void OnCommand(int /*code*/, int /*id*/, HWND /*control*/) {}
    virtual void OnNotify(const NMHDR& /*notification*/) {}
    virtual void OnDrawItem(const DRAWITEMSTRUCT& /*item*/) {}
    virtual void OnMeasureItem(MEASUREITEMSTRUCT& /*item*/) {}
    virtual void OnTimer(int /*id*/) {}
    virtual void OnKeyDown(int /*key*/) {}
    virtual void OnKeyUp(int /*key*/) {}
    virtual void OnChar(char16_t /*character*/) {}
    virtual void OnLButtonDown(UINT /*flags*/, POINT /*point*/) {}
    virtual void OnLButtonUp(UINT /*flags*/, POINT /*point*/) {}
    virtual void OnMouseMove(UINT /*flags*/, POINT /*point*/) {}
    virtual void OnSetFocus(HWND /*previous*/) {}
    virtual void OnKillFocus(HWND /*next*/) {}
    // To give one control a look of its own, set the DC's text colour and return a brush. With the hollow brush it
    // takes GetTextColor and GetBkBrush.
    virtual Brush OnCtlColor(DC& /*dc*/, HWND /*control*/) { return {}; }
    virtual void OnClose() {}
    // The client area is already filled with GetBkBrush, and the text colour is GetTextColor.
    virtual void Paint(DC& /*dc*/) {}
    virtual Brush GetBkBrush() { return {}; }
    virtual COLORREF GetTextColor() { return RGB(0, 0, 0); }

    // Leads to WndProc: what a window of this object is created with.
    WNDPROC Procedure();
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void PaintWnd(DC& dc);

private:
    void ChooseControlColors(CTLCOLOR& request);

    std::atomic<HWND> m_window;
};

// A child window. The second of two quick taps reaches OnMessage as WM_LBUTTONDBLCLK.
class CRyvWMUI_Wnd : public CRyvWMUI_WndBase {
protected:
    bool Create(HWND parent, WindowStyle style, const RECT& rect);
};

} // namespace UI
