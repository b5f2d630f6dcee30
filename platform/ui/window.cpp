/*
 * Puts the handle-based window functions on top of the window objects. A handle is looked up anew
 * on each call, and where no window is found the function does nothing or answers with null,
 * false, zero or an empty value. A window's own state is changed through its object, while the
 * order, activation and focus of windows go through the window stack. PostMessage, and
 * InvalidateRect from another thread, pass through the main thread's queue; the other functions
 * act directly and belong on the main thread.
 */
#include "platform/ui/window.h"

#include "platform/ui/application.h"
#include "platform/ui/internal/canvas.h"
#include "platform/ui/internal/event_loop.h"
#include "platform/ui/internal/qt.h"
#include "platform/ui/internal/screen.h"
#include "platform/ui/internal/theme.h"
#include "platform/ui/internal/window_stack.h"

using namespace platform::ui;

namespace {

void Repaint(HWND handle, const std::optional<RECT>& rect)
{
    // The queued call carries copies of the handle and the rectangle and looks the window up only
    // when it runs, as the window may be gone by then.
    if (!IsMainThread())
        return PostToMainThread([handle, rect] { Repaint(handle, rect); });
    Window* window = Window::Find(handle);
    if (!window)
        return;
    // update() only marks the area: Qt paints it later from the event loop and merges several
    // requests into one.
    if (rect)
        window->ClientWidget().update(ToQt(*rect));
    else if (window->IsControl()) // Its colours are asked for when its parent paints.
        window->Parent()->ClientWidget().update(ToQt(window->Placement()));
    else
        window->ClientWidget().update();
}

} // namespace

HWND CreateWindow(HWND parent, WindowStyle style, const RECT& rect, WNDPROC procedure)
{
    const HandlerScope busy;
    auto owned = std::make_unique<Canvas>(style, 0, std::move(procedure));
    Canvas& window = *owned;
    // Attach takes the object over, so after a refusal the reference may no longer be used.
    if (!Window::Attach(std::move(owned), parent, rect))
        return nullptr;
    // Showing comes after WM_CREATE, so what the handler builds is there when the window first
    // appears.
    window.Send(WM_CREATE);
    if (style & WS_VISIBLE)
        ShowWindow(window.Handle(), true);
    // The handlers above may have destroyed the window; the caller then gets null instead of a
    // stale handle.
    return window.IsAlive() ? window.Handle() : nullptr;
}

void DestroyWindow(HWND handle)
{
    if (Window* window = Window::Find(handle))
        window->Destroy();
}

void AbandonWindow(HWND handle)
{
    if (Window* window = Window::Find(handle)) {
        // Muting has to come first, since destroying sends messages that would still reach the
        // procedure.
        window->Mute();
        window->Destroy();
    }
}

bool IsWindow(HWND handle)
{
    return Window::Find(handle) != nullptr;
}

void SubclassWindow(HWND handle, SUBCLASSPROC procedure)
{
    if (Window* window = Window::Find(handle))
        window->Subclass(std::move(procedure));
}

LRESULT SendMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* window = Window::Find(handle);
    // A window that is gone answers 0, which the caller cannot tell from a handler's own 0.
    return window ? window->Send(message, wParam, lParam) : 0;
}

void PostMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the parameters are copied. A record that lParam points to must live until the message
    // is handled.
    PostToMainThread([=] { SendMessage(handle, message, wParam, lParam); });
}

HWND GetParent(HWND handle)
{
    const Window* window = Window::Find(handle);
    if (!window)
        return nullptr;
    // Frames and popups have no parent object; their owner is recorded in the stack.
    return window->Parent() ? window->Parent()->Handle() : WindowStack::Get().OwnerOf(*window);
}

void ShowWindow(HWND handle, bool show)
{
    if (Window* window = Window::Find(handle))
        window->Show(show);
}

bool IsWindowVisible(HWND handle)
{
    const Window* window = Window::Find(handle);
    return window && window->IsVisible();
}

void BringWindowToTop(HWND handle)
{
    Window* window = Window::Find(handle);
    // A child only moves above its siblings, without any change of activation. The order of frames
    // and popups belongs to the stack.
    if (window && window->Parent())
        window->Widget().raise();
    else if (window)
        WindowStack::Get().Raise(*window);
}

void EnableWindow(HWND handle, bool enable)
{
    if (Window* window = Window::Find(handle))
        window->Enable(enable);
}

bool IsWindowEnabled(HWND handle)
{
    const Window* window = Window::Find(handle);
    return window && window->IsEnabled();
}

void SetForegroundWindow(HWND handle)
{
    // The active window is asked for again in each round, because destroying one popup can make
    // the next one active; the loop ends at a frame or when nothing is active. It runs before the
    // lookup below, so popups go even for a stale handle, and a handle of one of them finds
    // nothing afterwards.
    for (Window* popup; (popup = WindowStack::Get().Active()) && !popup->IsFrame();)
        DestroyWindow(popup->Handle());
    if (Window* window = Window::Find(handle)) {
        // The handle may be that of a child: its top-level window is the one raised.
        WindowStack::Get().Raise(window->TopLevel());
        Screen::Get().BringForward();
    }
}

void SetWindowText(HWND handle, std::u16string_view text)
{
    if (Window* window = Window::Find(handle)) {
        window->SetText(text);
        // The title is part of what surrounds a frame, so it has to be shown anew.
        if (window->IsFrame())
            WindowStack::Get().UpdateChrome();
    }
}

std::u16string GetWindowText(HWND handle)
{
    const Window* window = Window::Find(handle);
    return window ? window->GetText() : std::u16string{};
}

void MoveWindow(HWND handle, const RECT& rect)
{
    if (Window* window = Window::Find(handle); window && !window->IsFrame())
        window->Place(rect);
}

RECT GetWindowPlacement(HWND handle)
{
    const Window* window = Window::Find(handle);
    return window ? window->Placement() : RECT{};
}

RECT GetWindowRect(HWND handle)
{
    const Window* window = Window::Find(handle);
    // A child's placement is relative to its parent, so only the size is taken from it.
    return window ? RECT::At(window->ScreenOrigin(), window->Placement().Size()) : RECT{};
}

RECT GetClientRect(HWND handle)
{
    const Window* window = Window::Find(handle);
    return window ? RECT::At({}, window->ClientArea().Size()) : RECT{};
}

POINT ClientToScreen(HWND handle, POINT point)
{
    const Window* window = Window::Find(handle);
    // Without a window the origin is (0, 0), and the point comes back unchanged.
    const POINT origin = window ? window->ClientOriginOnScreen() : POINT{};
    return {point.x + origin.x, point.y + origin.y};
}

POINT ScreenToClient(HWND handle, POINT point)
{
    // Converting (0, 0) yields the client area's origin. With that at (20, 50), the screen point
    // (25, 60) becomes (5, 10).
    const POINT origin = ClientToScreen(handle, {});
    return {point.x - origin.x, point.y - origin.y};
}

void InvalidateRect(HWND handle)
{
    Repaint(handle, std::nullopt);
}

void InvalidateRect(HWND handle, const RECT& rect)
{
    Repaint(handle, rect);
}

void UpdateWindow(HWND handle)
{
    // repaint() runs the painting before it returns, so calling this from the window's own
    // painting would recurse.
    if (Window* window = Window::Find(handle))
        window->ClientWidget().repaint();
}

void SetFocus(HWND handle)
{
    if (Window* window = Window::Find(handle))
        WindowStack::Get().SetFocus(*window, Qt::TabFocusReason);
}

HWND GetFocus()
{
    const Window* window = WindowStack::Get().Focus();
    return window ? window->Handle() : nullptr;
}

int GetSystemMetrics(SystemMetric metric)
{
    switch (metric) {
    case SM_CXSCREEN: return Screen::Get().width();
    case SM_CYSCREEN: return Screen::Get().height();
    case SM_CXVSCROLL: return Px(13);
    case SM_CYBORDER: return Px(1);
    }
    // Reached only by a value outside the enumeration.
    return 0;
}
