#pragma once

#include <qnamespace.h>

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

// The screen's keys and pointer events are taken from Qt before any widget sees them. Those for a painted window
// become messages; those for a control go back to Qt.
namespace platform::ui {

// For every event of the screen's native window. False when Qt is to handle it now.
bool QueueInput(QEvent& event);
bool HasQueuedInput();
// Handles the oldest event; false when there is none.
bool DispatchQueuedInput();
void DropQueuedInput();

// Forgets the press in progress, so that its release reaches nobody, and ends a capture other than the active popup's.
void CancelPointerInput();

void RouteKey(QKeyEvent& event);
void RouteMouse(QMouseEvent& event);
void RouteWheel(QWheelEvent& event);
void PassToQt(QEvent& event);

} // namespace platform::ui
