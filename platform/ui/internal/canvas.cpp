#include "platform/ui/internal/canvas.h"

#include "platform/ui/controls/control_window.h"
#include "platform/ui/internal/event_loop.h"
#include "platform/ui/internal/qt.h"
#include "platform/ui/internal/theme.h"

#include <QInputMethodEvent>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>

namespace platform::ui {
namespace {

class Surface : public QWidget {
public:
    using QWidget::QWidget;

    std::function<void(QWidget&, const RECT& dirty)> paint;
    std::function<void(const QString& text)> type;

private:
    void paintEvent(QPaintEvent* event) override { paint(*this, FromQt(event->rect())); }

    void inputMethodEvent(QInputMethodEvent* event) override
    {
        if (type)
            type(event->commitString());
    }
};

int LastPosition(const SCROLLINFO& scroll)
{
    return std::max(scroll.min, scroll.max - std::max(scroll.page - 1, 0));
}

std::optional<WPARAM> ScrollRequest(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return std::nullopt;
    }
}

} // namespace

Canvas::Canvas(WindowStyle style, int id, WNDPROC procedure)
    : Window(std::make_unique<Surface>(), style, id), m_procedure(std::move(procedure))
{
    auto& whole = static_cast<Surface&>(Widget());
    Surface* client = Has(WS_BORDER | WS_VSCROLL) ? new Surface{&whole} : &whole;
    whole.paint = client->paint = [this](QWidget& surface, const RECT& dirty) { PaintSurface(surface, dirty); };
    whole.type = [this](const QString& text) {
        const HandlerScope busy;
        for (const QChar unit : text)
            Send(WM_CHAR, unit.unicode());
    };
    m_client = client;
}

RECT Canvas::ClientArea() const
{
    const int border = Has(WS_BORDER) ? GetSystemMetrics(SM_CYBORDER) : 0;
    const int bar = m_barShown ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    const SIZE size = Placement().Size();
    return RECT::At({border, border}, {std::max(size.cx - 2 * border - bar, 0), std::max(size.cy - 2 * border, 0)});
}

void Canvas::SetScroll(const SCROLLINFO& scroll)
{
    m_scroll = scroll;
    m_scroll.max = std::max(scroll.max, scroll.min);
    m_scroll.page = std::max(scroll.page, 0);
    const int last = LastPosition(m_scroll);
    m_scroll.pos = std::clamp(scroll.pos, scroll.min, last);

    const bool needed = Has(WS_VSCROLL) && last > m_scroll.min;
    if (needed && !m_bar)
        MakeScrollBar();
    if (m_bar) {
        m_bar->setRange(m_scroll.min, last);
        m_bar->setPageStep(m_scroll.page);
        m_bar->setValue(m_scroll.pos);
    }
    if (std::exchange(m_barShown, needed) != needed) {
        m_bar->setVisible(needed);
        PlaceParts();
        ReportMove(true);
    }
}

LRESULT Canvas::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_procedure(Handle(), message, wParam, lParam);
}

void Canvas::PlaceParts()
{
    const RECT client = ClientArea();
    if (m_client != &Widget())
        m_client->setGeometry(ToQt(client));
    if (m_bar)
        m_bar->setGeometry(client.right, client.top, GetSystemMetrics(SM_CXVSCROLL), client.Height());
}

void Canvas::MakeScrollBar()
{
    m_bar = new QScrollBar{Qt::Vertical, &Widget()};
    QObject::connect(m_bar, &QScrollBar::actionTriggered, m_bar, [this](int action) {
        if (const auto request = ScrollRequest(action))
            Send(WM_VSCROLL, *request, m_bar->sliderPosition());
        // The bar only asks; it shows what the window made of it.
        m_bar->setSliderPosition(m_scroll.pos);
    });
}

void Canvas::PaintSurface(QWidget& surface, const RECT& dirty)
{
    const bool isClient = &surface == m_client;
    {
        DC dc{surface, dirty};
        if (&surface == &Widget() && Has(WS_BORDER))
            dc.Rectangle(RECT::At({}, Placement().Size()), {kOutline, GetSystemMetrics(SM_CYBORDER)});
        if (isClient)
            Send(WM_PAINT, 0, RecordToParam(dc));
    }
    if (!isClient)
        return;
    PaintCaret(*this);
    // Controls are painted next, and so always follow the skin.
    for (Window* child : Children()) {
        if (child->IsControl())
            static_cast<ControlWindow*>(child)->AskForColors();
    }
}

} // namespace platform::ui

using platform::ui::Canvas;
using platform::ui::Window;

void SetScrollInfo(HWND window, const SCROLLINFO& info)
{
    if (auto* canvas = Window::FindAs<Canvas>(window))
        canvas->SetScroll(info);
}

SCROLLINFO GetScrollInfo(HWND window)
{
    const auto* canvas = Window::FindAs<Canvas>(window);
    return canvas ? canvas->Scroll() : SCROLLINFO{};
}

void SetScrollPos(HWND window, int position)
{
    SCROLLINFO info = GetScrollInfo(window);
    info.pos = position;
    SetScrollInfo(window, info);
}

int GetScrollPos(HWND window)
{
    return GetScrollInfo(window).pos;
}

int ScrollTarget(const SCROLLINFO& bar, int lineStep, WPARAM request, LPARAM thumbPosition)
{
    switch (request) {
    case SB_LINEUP: return bar.pos - lineStep;
    case SB_LINEDOWN: return bar.pos + lineStep;
    case SB_PAGEUP: return bar.pos - bar.page;
    case SB_PAGEDOWN: return bar.pos + bar.page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return static_cast<int>(thumbPosition);
    case SB_TOP: return bar.min;
    case SB_BOTTOM: return bar.max;
    default: return bar.pos;
    }
}
