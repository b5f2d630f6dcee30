/*
 * Keeps the one caret of the program: a rectangle in a window that a timer turns on and off.
 * Changes only mark the rectangle for repainting; PaintCaret then draws it over what the window
 * has painted. CreateCaret leaves it dark until SetCaretPos is called.
 */
#include "platform/ui/internal/canvas.h"
#include "platform/ui/internal/qt.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QTimer>

using namespace platform::ui;

namespace {

struct Caret {
    HWND window;
    RECT rect;
    bool lit = false;
    QPointer<QTimer> blinker;
};

Caret g_caret;

void Light(bool lit)
{
    g_caret.lit = lit;
    InvalidateRect(g_caret.window, g_caret.rect);
}

void RestartBlinking()
{
    if (!g_caret.blinker) {
        g_caret.blinker = new QTimer{qApp};
        QObject::connect(g_caret.blinker, &QTimer::timeout, [] {
            // A window may go without destroying its caret; the next tick notices and stops the
            // timer.
            if (IsWindow(g_caret.window))
                Light(!g_caret.lit && GetForegroundWindow());
            else
                DestroyCaret();
        });
    }
    // The flash time covers on and off together: 1000 ms switches every 500. At 0 the caret just
    // stays lit.
    if (const int period = QApplication::cursorFlashTime(); period > 0)
        g_caret.blinker->start(period / 2);
}

} // namespace

void CreateCaret(HWND window, SIZE size)
{
    DestroyCaret();
    g_caret.window = window;
    g_caret.rect = RECT::At({}, size);
}

void SetCaretPos(POINT position)
{
    if (!g_caret.window)
        return;
    // Darkened at the old place first, or its image would be left behind there.
    Light(false);
    g_caret.rect = RECT::At(position, g_caret.rect.Size());
    Light(true);
    RestartBlinking();
}

void DestroyCaret()
{
    // Needs the window to repaint, so it comes before the window is forgotten.
    Light(false);
    g_caret.window = nullptr;
    if (g_caret.blinker)
        g_caret.blinker->stop();
}

void platform::ui::PaintCaret(const Window& window)
{
    if (!g_caret.lit || g_caret.window != window.Handle())
        return;
    // Inverting shows on any skin.
    QPainter painter{&window.ClientWidget()};
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.fillRect(ToQt(g_caret.rect), Qt::white);
}
