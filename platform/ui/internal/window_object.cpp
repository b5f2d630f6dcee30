/*
 * Keeps the table of live windows and carries each one from attachment through its messages to
 * destruction. Attach gives a window a handle and moves its ownership into the table; Destroy
 * moves it on to a queue, and FreeDestroyed deletes it later, so a method that is still running
 * keeps its object. Find and IsAlive go by the table alone, so a handle turns stale when the
 * window leaves it, not when the memory is freed.
 */
#include "platform/ui/internal/window_object.h"

#include "platform/ui/internal/event_loop.h"
#include "platform/ui/internal/qt.h"
#include "platform/ui/internal/screen.h"
#include "platform/ui/internal/window_stack.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace platform::ui {
namespace {

// Handles count up and are not reused, so a stale one finds nothing rather than a newer window.
uint64_t g_lastHandle = 0;
std::unordered_map<uint64_t, std::unique_ptr<Window>> g_windows;
std::unordered_map<const QWidget*, Window*> g_windowOfWidget;
// Children come before their parents, so no widget is deleted by Qt behind its window's back.
std::deque<std::unique_ptr<Window>> g_destroyed;

} // namespace

// The visible flag is dropped whatever the caller asked for, so the first Show counts as a change
// and is reported.
Window::Window(std::unique_ptr<QWidget> widget, WindowStyle style, int id)
    : m_widget(std::move(widget)), m_style(style & ~WS_VISIBLE), m_id(id)
{
}

Window::~Window() = default;

Window* Window::Find(HWND handle)
{
    const auto found = g_windows.find(handle.Value());
    return found == g_windows.end() ? nullptr : found->second.get();
}

Window* Window::Containing(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (const auto found = g_windowOfWidget.find(widget); found != g_windowOfWidget.end())
            return found->second;
    }
    return nullptr;
}

bool Window::Attach(std::unique_ptr<Window> owned, HWND parentHandle, const RECT& rect)
{
    // Taken before the pointer moves into the table, since owned is empty from then on.
    Window& window = *owned;
    Window* parent = Find(parentHandle);
    const bool isChild = window.Has(WS_CHILD);
    // A parent keeps its handle while it handles WM_DESTROY, so finding it is not enough. Failing
    // here, before a handle is given out, leaves nothing to undo.
    if (isChild && (!parent || parent->m_destroying))
        return false;

    window.m_handle = HWND{++g_lastHandle};
    g_windows.emplace(window.m_handle.Value(), std::move(owned));
    g_windowOfWidget.emplace(&window.Widget(), &window);
    if (isChild) {
        window.m_parent = parent;
        parent->m_children.push_back(&window);
    } else {
        WindowStack::Get().Add(window, parent ? parent->TopLevel().Handle() : nullptr);
    }

    QWidget& widget = window.Widget();
    widget.setParent(isChild ? &parent->ClientWidget() : &Screen::Get());
    widget.hide();
    widget.setDisabled(window.Has(WS_DISABLED));
    // A frame ignores the wanted rectangle and fills the screen's frame area. The placement is set
    // directly rather than through Place, so attaching sends no message.
    window.m_rect = window.IsFrame() ? Screen::Get().FrameArea(false) : rect;
    widget.setGeometry(ToQt(window.m_rect));
    window.OnResized();
    return true;
}

void Window::Destroy()
{
    // A handler may destroy the same window again; the nested call returns here and the outer one
    // finishes the work.
    if (std::exchange(m_destroying, true))
        return;
    const HandlerScope busy;
    if (!m_parent)
        WindowStack::Get().DestroyOwnedBy(*this);
    Send(WM_DESTROY);
    // A child that is being destroyed further up the stack stays in the list, so go by a copy.
    for (Window* child : std::vector{m_children})
        child->Destroy();
    // What is left are children whose own Destroy is still running further up. They are cut loose
    // so that this widget's deletion does not take theirs along.
    for (Window* child : m_children) {
        child->m_parent = nullptr;
        child->Widget().setParent(nullptr);
    }

    m_style &= ~WS_VISIBLE;
    m_widget->hide();
    KillTimers(m_handle);
    g_windowOfWidget.erase(m_widget.get());
    // The table gives up ownership here: from now on Find returns null for the handle, and Send
    // delivers nothing.
    g_destroyed.push_back(std::move(g_windows.extract(m_handle.Value()).mapped()));
    if (m_parent)
        std::erase(m_parent->m_children, this);
    else
        WindowStack::Get().Remove(*this);
    WakeLoop();
}

void Window::FreeDestroyed()
{
    for (; !g_destroyed.empty(); g_destroyed.pop_front()) {
        // The widget goes first: it may still signal, and must then find its window whole.
        g_destroyed.front()->m_widget.reset();
    }
}

Window& Window::TopLevel()
{
    return m_parent ? m_parent->TopLevel() : *this;
}

bool Window::IsInside(const Window& ancestor) const
{
    return this == &ancestor || (m_parent && m_parent->IsInside(ancestor));
}

LRESULT Window::Send(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HandlerScope busy;
    if (m_subclass && !m_muted && IsAlive()) {
        // The procedure may replace itself.
        if (const auto answer = SUBCLASSPROC{m_subclass}(message, wParam, lParam))
            return *answer;
    }
    // Asked again, because the subclass procedure may have muted or destroyed the window before it
    // declined the message.
    return m_muted || !IsAlive() ? 0 : HandleMessage(message, wParam, lParam);
}

bool Window::Intercepts(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HandlerScope busy;
    return m_subclass && !m_muted && IsAlive() && SUBCLASSPROC{m_subclass}(message, wParam, lParam).has_value();
}

POINT Window::ScreenOrigin() const
{
    // Each level adds its placement to its parent's client origin: a child at (10, 5) in a client
    // area that starts at (100, 70) on the screen lies at (110, 75).
    const POINT base = m_parent ? m_parent->ClientOriginOnScreen() : POINT{};
    return {base.x + m_rect.left, base.y + m_rect.top};
}

POINT Window::ClientOriginOnScreen() const
{
    const POINT origin = ScreenOrigin();
    return ClientArea().Offset(origin.x, origin.y).TopLeft();
}

void Window::Place(const RECT& wanted)
{
    const RECT rect = RECT::At(wanted.TopLeft(), {std::max(wanted.Width(), 0), std::max(wanted.Height(), 0)});
    if (rect == m_rect)
        return;
    // Compared before m_rect is overwritten; a pure move skips OnResized and WM_SIZE.
    const bool sized = rect.Size() != m_rect.Size();
    m_rect = rect;
    m_widget->setGeometry(ToQt(rect));
    if (sized)
        OnResized();
    ReportMove(sized);
}

void Window::ReportMove(bool sized)
{
    WINDOWPOS change{.sized = sized};
    Send(WM_WINDOWPOSCHANGED, 0, RecordToParam(change));
    if (sized)
        Send(WM_SIZE);
}

void Window::Show(bool show)
{
    // This looks at the window's own flag, not at its parents. Showing a visible top-level window
    // again still raises it, but sends no message.
    const bool changed = Has(WS_VISIBLE) != show;
    m_style = show ? m_style | WS_VISIBLE : m_style & ~WS_VISIBLE;
    for (const HWND label : m_companions)
        ShowWindow(label, show);

    if (m_parent) {
        m_widget->setVisible(show);
        if (changed)
            m_parent->OnChildChanged(*this);
    } else if (show) {
        WindowStack::Get().Raise(*this);
    } else {
        WindowStack::Get().Update();
    }

    if (changed) {
        WINDOWPOS change{.shown = show, .hidden = !show};
        Send(WM_WINDOWPOSCHANGED, 0, RecordToParam(change));
    }
}

void Window::Enable(bool enable)
{
    m_style = enable ? m_style & ~WS_DISABLED : m_style | WS_DISABLED;
    m_widget->setEnabled(enable);
    for (const HWND label : m_companions)
        EnableWindow(label, enable);
}

void Window::RequestContextMenu(std::optional<POINT> point)
{
    const POINT origin = ScreenOrigin();
    const POINT middle{origin.x + m_rect.Width() / 2, origin.y + m_rect.Height() / 2};
    Send(WM_CONTEXTMENU, 0, ToParam(point.value_or(middle)));
}

} // namespace platform::ui
