/*
 * Turns mouse and wheel events into messages for painted windows and leaves the rest to Qt's
 * widgets. Press opens a gesture and decides who owns it; Move and Release follow that decision.
 * Gesture, last tap and capture outlive the single event, so they hold window handles that are
 * looked up again at each use, as a handler may have destroyed the window. A tap-and-hold or a
 * right click ends in a request for a context menu.
 */
#include "platform/ui/controls/control_window.h"
#include "platform/ui/internal/canvas.h"
#include "platform/ui/internal/input.h"
#include "platform/ui/internal/qt.h"
#include "platform/ui/internal/theme.h"
#include "platform/ui/internal/window_stack.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

namespace platform::ui {
namespace {

constexpr std::chrono::milliseconds kHoldTime{600};
constexpr int kTapSlop = 6;
// Three lines to a notch of the wheel.
constexpr int kWheelUnitsPerLine = QWheelEvent::DefaultDeltasPerStep / 3;

// From a button's press to its release.
struct Gesture {
    // Lets a late timer see whether its gesture is still the current one. Counting starts at 1, so
    // 0 means none.
    uint64_t number = 0;
    Qt::MouseButton button = Qt::NoButton;
    QPoint start;
    // Set for a left press that went to Qt, which must then get the moves and the release as well.
    bool belongsToQt = false;
    HWND target;     // The painted window that was pressed; null once the gesture is cancelled.
    HWND holdWindow; // Wants to hear of a tap-and-hold.
};

struct Tap {
    HWND window;
    QPoint point;
    quint64 time = 0;
};

uint64_t g_gesturesBegun = 0;
Gesture g_gesture;
Tap g_lastTap;
HWND g_capture;
// Wheel movement too small for a whole line, kept for the next event.
int g_wheelRemainder = 0;

bool IsNear(QPoint a, QPoint b)
{
    // Horizontal and vertical distance are added: at a scale of 1, a shift of 3 and 3 is near, one
    // of 4 and 3 is not.
    return (a - b).manhattanLength() <= Px(kTapSlop);
}

void SendPointer(Window& window, UINT message, bool down, QPoint onScreen)
{
    const POINT point = ScreenToClient(window.Handle(), FromQt(onScreen));
    window.Send(message, down ? WPARAM{MK_LBUTTON} : 0, ToParam(point));
}

// The window that gets the pointer wherever it is.
Window* Grabber()
{
    if (Window* captured = Window::Find(g_capture))
        return captured;
    // Without a capture, an active window that is not a frame gets the pointer, even outside its
    // own area.
    Window* active = WindowStack::Get().Active();
    return active && !active->IsFrame() ? active : nullptr;
}

void ReportHold()
{
    Window* window = Window::Find(g_gesture.holdWindow);
    if (!window)
        return;
    const POINT point = FromQt(g_gesture.start);
    // Comes before the request, so that a painted window gets no WM_LBUTTONUP for the press that
    // opened the menu.
    CancelPointerInput();
    window->RequestContextMenu(point);
}

void WatchForHold(HWND window)
{
    g_gesture.holdWindow = window;
    // A right press needs no timer: Press reports it as a hold once the window has had its
    // message.
    if (g_gesture.button != Qt::LeftButton)
        return;
    QTimer::singleShot(kHoldTime, &Screen::Get(), [number = g_gesture.number] {
        // Input that is still waiting may well be the release.
        if (g_gesture.number == number && !HasQueuedInput())
            ReportHold();
    });
}

bool IsSecondTap(const Window& window, const QMouseEvent& event)
{
    const Tap tap{window.Handle(), g_gesture.start, event.timestamp()};
    const bool second = tap.window == g_lastTap.window && IsNear(tap.point, g_lastTap.point) &&
                        tap.time - g_lastTap.time <= static_cast<quint64>(QApplication::doubleClickInterval());
    // Forgetting the tap after a pair makes the third of three quick taps a single one again.
    g_lastTap = second ? Tap{} : tap;
    return second;
}

void PressCanvas(Window& canvas, const QMouseEvent& event)
{
    // Set before the message goes out, because SHRecognizeGesture, called from its handler, needs
    // a target.
    g_gesture.target = canvas.Handle();
    const bool doubleTap = event.button() == Qt::LeftButton && IsSecondTap(canvas, event) && canvas.Has(CS_DBLCLKS);
    // The right button arrives as WM_LBUTTONDOWN too; SHRecognizeGesture is what tells them apart.
    SendPointer(canvas, doubleTap ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, true, g_gesture.start);
}

void PressQtWidget(Window* window, const QWidget* widget, QMouseEvent& event)
{
    if (window && window->IsControl()) {
        if (window->Has(WS_TABSTOP))
            WindowStack::Get().SetFocus(*window, Qt::MouseFocusReason);
        if (static_cast<ControlWindow*>(window)->HasContextMenu() && !qobject_cast<const QScrollBar*>(widget))
            WatchForHold(window->Handle());
    }
    if (event.button() == Qt::LeftButton) {
        g_gesture.belongsToQt = true;
        PassToQt(event);
    }
}

void Press(QMouseEvent& event)
{
    // With a second button down, buttons() holds both and equals neither, so the gesture in
    // progress goes on.
    if (event.buttons() != Qt::LeftButton && event.buttons() != Qt::RightButton)
        return;
    const uint64_t number = ++g_gesturesBegun;
    g_gesture = {.number = number, .button = event.button(), .start = event.position().toPoint()};

    Screen::Get().NotePress(g_gesture.start);
    const QWidget* widget = Screen::Get().childAt(g_gesture.start);
    Window* window = Window::Containing(widget);
    if (Window* grabber = Grabber())
        PressCanvas(*grabber, event);
    else if (window && !window->IsEnabled())
        return;
    else if (window && !window->IsControl() && widget == &window->ClientWidget())
        PressCanvas(*window, event);
    else
        PressQtWidget(window, widget, event);

    // The handlers may have begun another gesture meanwhile. Without a window that asked for
    // holds, ReportHold does nothing.
    if (g_gesture.number == number && g_gesture.button == Qt::RightButton)
        ReportHold();
}

void Move(QMouseEvent& event)
{
    const QPoint point = event.position().toPoint();
    // Final for this gesture: coming back to the start does not revive the hold.
    if (!IsNear(point, g_gesture.start))
        g_gesture.holdWindow = nullptr;

    Window* pressed = Window::Find(g_gesture.target);
    // A capture gets moves even with no button down, and the flag then says so. Without one, the
    // pressed window hears only of moves inside its own rectangle.
    if (Window* captured = Window::Find(g_capture); captured && !g_gesture.belongsToQt)
        SendPointer(*captured, WM_MOUSEMOVE, pressed != nullptr, point);
    else if (pressed && GetWindowRect(pressed->Handle()).Contains(FromQt(point)))
        SendPointer(*pressed, WM_MOUSEMOVE, true, point);
    else if (g_gesture.belongsToQt || event.buttons() == Qt::NoButton)
        PassToQt(event);
}

void Release(QMouseEvent& event)
{
    if (event.button() != g_gesture.button)
        return;
    // Cleared before anything is sent, so that a handler finds no gesture in progress and can
    // start a new one.
    const Gesture gesture = std::exchange(g_gesture, {});
    Window* pressed = Window::Find(gesture.target);
    Window* captured = Window::Find(g_capture);
    if (gesture.belongsToQt)
        PassToQt(event);
    else if (pressed)
        SendPointer(captured ? *captured : *pressed, WM_LBUTTONUP, false, event.position().toPoint());
}

void ScrollByWheel(Window& window, int units)
{
    g_wheelRemainder += units;
    // A line is 40 units, a third of Qt's 120. Two events of 50 and 30 scroll one line each: the
    // first leaves 10, which the second brings to 40. Negative units work alike, as the remainder
    // keeps its sign.
    const int lines = g_wheelRemainder / kWheelUnitsPerLine;
    g_wheelRemainder %= kWheelUnitsPerLine;
    for (int line = 0; line < std::abs(lines); ++line)
        window.Send(WM_VSCROLL, lines > 0 ? SB_LINEUP : SB_LINEDOWN);
}

} // namespace

void RouteMouse(QMouseEvent& event)
{
    if (event.type() == QEvent::MouseButtonPress)
        Press(event);
    else if (event.type() == QEvent::MouseButtonRelease)
        Release(event);
    else if (event.type() == QEvent::MouseMove)
        Move(event);
    else if (g_gesture.belongsToQt) // Qt reports a double click in addition to its second press.
        PassToQt(event);
}

// The wheel scrolls the innermost window that can; it never changes the value of a control on its way.
void RouteWheel(QWheelEvent& event)
{
    if (Window* grabber = Grabber()) {
        // A capture by any other window swallows the wheel.
        if (grabber == WindowStack::Get().Active() && !grabber->IsFrame())
            ScrollByWheel(*grabber, event.angleDelta().y());
        return;
    }
    Window* window = Window::Containing(Screen::Get().childAt(event.position().toPoint()));
    for (; window; window = window->Parent()) {
        if (window->IsControl() && static_cast<ControlWindow*>(window)->CanScroll())
            return PassToQt(event);
        if (!window->IsControl() && static_cast<Canvas*>(window)->CanScroll())
            return ScrollByWheel(*window, event.angleDelta().y());
    }
}

void CancelPointerInput()
{
    g_gesture.target = g_gesture.holdWindow = nullptr;
    g_lastTap = {};
    const Window* captured = Window::Find(g_capture);
    // Only a capture held by the active window survives, and only if that is not a frame.
    if (captured != WindowStack::Get().Active() || (captured && captured->IsFrame()))
        g_capture = nullptr;
}

} // namespace platform::ui

using namespace platform::ui;

void SetCapture(HWND window)
{
    g_capture = window;
}

void ReleaseCapture()
{
    g_capture = nullptr;
}

bool SHRecognizeGesture(HWND window)
{
    if (!g_gesture.target)
        return false;
    // For the left button this starts the timer and returns false, so the window carries on with
    // an ordinary tap. For the right one the true result announces the menu that Press asks for
    // afterwards.
    WatchForHold(window);
    return g_gesture.button == Qt::RightButton;
}
