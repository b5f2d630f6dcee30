/*
 * Moves keyboard, mouse and wheel events out of Qt's delivery into a queue of clones, then handles
 * them one at a time, oldest first. QueueInput fills the queue and wakes the loop;
 * DispatchQueuedInput takes one event out and routes it by type. An event given back through
 * PassToQt meets QueueInput a second time and is let through by its address.
 */
#include "platform/ui/internal/input.h"

#include "platform/ui/internal/event_loop.h"
#include "platform/ui/internal/screen.h"
#include "platform/ui/window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

#include <deque>
#include <memory>

namespace platform::ui {
namespace {

std::deque<std::unique_ptr<QEvent>> g_queued;
const QEvent* g_passing = nullptr;
Qt::KeyboardModifiers g_modifiers;

} // namespace

bool QueueInput(QEvent& event)
{
    // Queueing the event that PassToQt is delivering would send it round again instead of to its
    // widget.
    if (&event == g_passing)
        return false;
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        g_queued.emplace_back(event.clone());
        WakeLoop();
        return true;
    // Qt's own context menus would be desktop windows in the desktop's language.
    case QEvent::ContextMenu: return true;
    default: return false;
    }
}

bool HasQueuedInput()
{
    return !g_queued.empty();
}

bool DispatchQueuedInput()
{
    if (g_queued.empty())
        return false;
    const HandlerScope busy;
    const std::unique_ptr<QEvent> event = std::move(g_queued.front());
    // Removed before its handler runs, since that may dispatch or drop further input; the local
    // pointer keeps the event alive.
    g_queued.pop_front();
    // IsKeyDown answers from here, so a Shift let go while the event waited still counts for it.
    g_modifiers = static_cast<QInputEvent&>(*event).modifiers();

    if (QApplication::activePopupWidget()) // A combo box's list.
        PassToQt(*event);
    else if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        RouteKey(static_cast<QKeyEvent&>(*event));
    else if (event->type() == QEvent::Wheel)
        RouteWheel(static_cast<QWheelEvent&>(*event));
    else
        RouteMouse(static_cast<QMouseEvent&>(*event));
    return true;
}

void DropQueuedInput()
{
    g_queued.clear();
    g_modifiers = {};
}

void PassToQt(QEvent& event)
{
    // Deliveries can nest, so the outer event is put back afterwards.
    const QEvent* outer = std::exchange(g_passing, &event);
    qApp->notify(Screen::Get().windowHandle(), &event);
    g_passing = outer;
}

} // namespace platform::ui

bool IsKeyDown(int virtualKey)
{
    using platform::ui::g_modifiers;
    return (virtualKey == VK_SHIFT && g_modifiers & Qt::ShiftModifier) ||
           (virtualKey == VK_CONTROL && g_modifiers & Qt::ControlModifier);
}
