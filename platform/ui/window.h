#pragma once

#include "platform/ui/messages.h"
#include "platform/ui/types.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Windows live on the main thread. Only the functions that say so may be called from another.
//
// There are three sorts. A child lies inside its parent. A frame (the main window, a dialog) fills the screen between
// the title strip and the soft-key bar; the layer sizes it, and only the front one is seen. A popup lies above all
// frames, where it was put, and takes every key. The topmost popup, else the front frame, is the active window.

using WindowStyle = unsigned;
enum : WindowStyle {
    WS_VISIBLE = 1u << 0,
    WS_CHILD = 1u << 1,
    WS_POPUP = 1u << 2,
    WS_BORDER = 1u << 3,
    WS_VSCROLL = 1u << 4, // The bar shows while the range exceeds the page.
    WS_TABSTOP = 1u << 5,
    WS_DISABLED = 1u << 6,
    CS_DBLCLKS = 1u << 7,
};

using WNDPROC = std::function<LRESULT(HWND window, UINT message, WPARAM wParam, LPARAM lParam)>;

// Without WS_CHILD the parent, which may be null, is the owner: the window stays above it and is destroyed with it.
// The rectangle is in the parent's client area for a child, on the screen for a popup, and ignored for a frame.
// WM_CREATE is the first message. Null when a child's parent does not exist.
HWND CreateWindow(HWND parent, WindowStyle style, const RECT& rect, WNDPROC procedure);

// Also destroys children and owned windows. A window may be destroyed from within its own procedure.
void DestroyWindow(HWND window);
// The same for an object that is itself being destroyed: its procedure is not called again.
void AbandonWindow(HWND window);
bool IsWindow(HWND window);

// Sees a window's messages first; nothing for an answer lets the window handle the message as usual. On a control
// it gets WM_SETFOCUS, WM_KILLFOCUS, WM_GETDLGCODE, WM_KEYDOWN, WM_CHAR and WM_CONTEXTMENU.
using SUBCLASSPROC = std::function<std::optional<LRESULT>(UINT message, WPARAM wParam, LPARAM lParam)>;
void SubclassWindow(HWND window, SUBCLASSPROC procedure);

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Any thread. Shares the queue of PostToMainThread.
void PostMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// The parent of a child, the owner of any other window.
HWND GetParent(HWND window);

// Showing a frame or a popup also raises and activates it.
void ShowWindow(HWND window, bool show);
// True when the window and its parents are shown, even behind another frame.
bool IsWindowVisible(HWND window);
void BringWindowToTop(HWND window);
void EnableWindow(HWND window, bool enable);
bool IsWindowEnabled(HWND window);

// Dismisses any menu, raises the window with those that it owns, and brings Ryv forward on the desktop.
void SetForegroundWindow(HWND window);
// Any thread. The active window; null while the desktop's focus is elsewhere.
HWND GetForegroundWindow();

// A frame's text is its title.
void SetWindowText(HWND window, std::u16string_view text);
std::u16string GetWindowText(HWND window);

// Does nothing to a frame.
void MoveWindow(HWND window, const RECT& rect);
// The rectangle as MoveWindow takes it.
RECT GetWindowPlacement(HWND window);
// On the screen.
RECT GetWindowRect(HWND window);
// Inside the border and the scroll bar; its corner is (0, 0).
RECT GetClientRect(HWND window);
POINT ClientToScreen(HWND window, POINT point);
POINT ScreenToClient(HWND window, POINT point);

// Any thread.
void InvalidateRect(HWND window);
void InvalidateRect(HWND window, const RECT& rect);
// Paints at once.
void UpdateWindow(HWND window);

// A window behind the active one only remembers the focus, and gets it when it comes to the front.
void SetFocus(HWND window);
HWND GetFocus();
// VK_SHIFT or VK_CONTROL, as of the input being handled.
bool IsKeyDown(int virtualKey);

// Until released, the window gets all stylus messages, from anywhere on the screen, and the mouse's moves too.
// Starting a modal loop releases the capture, unless a popup has just taken it.
void SetCapture(HWND window);
void ReleaseCapture();

// Call it while handling WM_LBUTTONDOWN to get WM_CONTEXTMENU when the press turns out to be a tap-and-hold; no
// WM_LBUTTONUP follows then. It never waits: true means the right button, which is a hold from the start. The Menu
// key sends WM_CONTEXTMENU to the focused window without being asked.
bool SHRecognizeGesture(HWND window);

// WM_TIMER repeats until the timer is killed or the window destroyed. Setting a timer again restarts it.
void SetTimer(HWND window, int id, std::chrono::milliseconds period);
void KillTimer(HWND window, int id);

struct SCROLLINFO {
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0; // Kept between min and max - page + 1.
};

// When the bar comes or goes, WM_WINDOWPOSCHANGED reports the new client size before this returns.
void SetScrollInfo(HWND window, const SCROLLINFO& info);
SCROLLINFO GetScrollInfo(HWND window);
void SetScrollPos(HWND window, int position);
int GetScrollPos(HWND window);
// Where a WM_VSCROLL request leads, before the bar keeps it within its range.
int ScrollTarget(const SCROLLINFO& bar, int lineStep, WPARAM request, LPARAM thumbPosition);

// The one blinking caret. It shows from the first SetCaretPos, in client coordinates of its window.
void CreateCaret(HWND window, SIZE size);
void SetCaretPos(POINT position);
void DestroyCaret();

enum SystemMetric { SM_CXSCREEN, SM_CYSCREEN, SM_CXVSCROLL, SM_CYBORDER };
int GetSystemMetrics(SystemMetric metric);
