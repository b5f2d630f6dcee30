#pragma once

#include "platform/ui/internal/window_object.h"

class QScrollBar;

namespace platform::ui {

// A window that the program paints and whose input it handles itself. With a border or a scroll bar, the client area
// is a widget of its own inside the window's, which keeps children off both.
class Canvas : public Window {
public:
    Canvas(WindowStyle style, int id, WNDPROC procedure);

    QWidget& ClientWidget() const override { return *m_client; }
    RECT ClientArea() const override;

    const SCROLLINFO& Scroll() const { return m_scroll; }
    void SetScroll(const SCROLLINFO& scroll);
    bool CanScroll() const { return m_barShown; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnResized() override { PlaceParts(); }

private:
    void PlaceParts();
    void MakeScrollBar();
    void PaintSurface(QWidget& surface, const RECT& dirty);

    WNDPROC m_procedure;
    QWidget* m_client;
    QScrollBar* m_bar = nullptr; // Made when it is first needed.
    SCROLLINFO m_scroll;
    bool m_barShown = false;
};

// Draws the caret if the window has it and it is in its visible phase.
void PaintCaret(const Window& window);

} // namespace platform::ui
