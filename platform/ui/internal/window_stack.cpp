/*
 * Keeps the top-level windows in order from bottom to top and derives from it which are shown,
 * active and focused. Removing, raising, showing or hiding one leads to Update, which sets the
 * visibility of the widgets, passes a changed active window to Activate and then settles the
 * foreground. Each entry remembers its window's focus, so that Activate can bring it back.
 * Messages sent on the way may call back into the stack, so state is stored before they go out and
 * looked at again afterwards.
 */
#include "platform/ui/internal/window_stack.h"

#include "platform/ui/internal/event_loop.h"
#include "platform/ui/internal/input.h"

#include <algorithm>
#include <atomic>

namespace platform::ui {
namespace {

// Atomic, so that GetForegroundWindow can read it from another thread without touching the stack.
std::atomic<HWND> g_foreground;

bool CanHoldFocus(const Window* window)
{
    return window && window->IsAlive() && window->IsVisible() && window->IsEnabled();
}

void CollectTabOrder(Window& parent, std::vector<Window*>& order)
{
    for (Window* child : parent.Children()) {
        // Parents come before their children. The inside of a tab stop is left out, so a composite
        // control counts as one stop.
        order.push_back(child);
        if (!child->Has(WS_TABSTOP))
            CollectTabOrder(*child, order);
    }
}

// Where the focus goes when the window that had it cannot keep it.
Window& FallbackFocus(Window& topLevel, const Window* previous)
{
    // Outside a dialog, or when no tab stop can take the focus, the top-level window takes it
    // itself.
    Window* next = topLevel.IsDialog() ? NextTabStop(topLevel, previous, false) : nullptr;
    return next ? *next : topLevel;
}

void GiveQtFocus(const Window& window, Qt::FocusReason reason)
{
    const QWidget* current = Screen::Get().focusWidget();
    // Qt's focus may sit on an inner part of a control; it stays there instead of jumping to the
    // control's main widget.
    const bool inControl = window.IsControl() && Window::Containing(current) == &window;
    if (!inControl && current != &window.FocusWidget())
        window.FocusWidget().setFocus(reason);
}

} // namespace

Window* NextTabStop(Window& root, const Window* from, bool previous)
{
    std::vector<Window*> order;
    CollectTabOrder(root, order);
    if (previous)
        std::ranges::reverse(order);
    // A window inside a tab stop is not in the list itself, so the stop around it serves as the
    // starting point.
    const auto start = std::ranges::find_if(order, [&](const Window* window) {
        return window == from || (from && window->Has(WS_TABSTOP) && from->IsInside(*window));
    });
    // The list is turned so that the search starts after the current window and comes to it last.
    // From B in A, B, C the order becomes C, A, B, and backwards A, C, B. When the window is not
    // found, the search starts at the beginning.
    if (start != order.end())
        std::ranges::rotate(order, start + 1);
    const auto stop = std::ranges::find_if(
        order, [](const Window* window) { return window->Has(WS_TABSTOP) && CanHoldFocus(window); });
    return stop == order.end() ? nullptr : *stop;
}

WindowStack& WindowStack::Get()
{
    static WindowStack stack;
    return stack;
}

void WindowStack::Add(Window& window, HWND owner)
{
    m_entries.push_back({.window = &window, .owner = owner});
}

void WindowStack::Remove(Window& window)
{
    m_entries.remove_if([&](const Entry& entry) { return entry.window == &window; });
    Update();
}

void WindowStack::DestroyOwnedBy(const Window& owner)
{
    // Handles are gathered first, because destroying a window takes entries out of the list being
    // walked.
    std::vector<HWND> owned;
    for (const Entry& entry : m_entries) {
        if (entry.owner == owner.Handle())
            owned.push_back(entry.window->Handle());
    }
    // From the bottom up, so that none of them is uncovered and activated on the way.
    std::ranges::for_each(owned, DestroyWindow);
}

void WindowStack::DestroyAll()
{
    // The front is fetched anew each time, since one call may also destroy the windows it owns.
    while (!m_entries.empty())
        m_entries.front().window->Destroy();
    Window::FreeDestroyed();
}

HWND WindowStack::OwnerOf(const Window& window)
{
    const Entry* entry = EntryOf(window.Handle());
    return entry ? entry->owner : nullptr;
}

WindowStack::Entry* WindowStack::EntryOf(HWND window)
{
    const auto found = std::ranges::find(m_entries, window, [](const Entry& entry) { return entry.window->Handle(); });
    return found == m_entries.end() ? nullptr : &*found;
}

bool WindowStack::IsOwnedBy(const Entry& entry, HWND owner)
{
    const Entry* direct = EntryOf(entry.owner);
    return entry.owner == owner || (direct && IsOwnedBy(*direct, owner));
}

void WindowStack::Raise(Window& window)
{
    std::vector<std::list<Entry>::iterator> raised;
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
        // The window goes first and its owned windows follow in their old order, so they end up
        // above it: raising A in A, P, B, where A owns P, gives B, A, P.
        if (entry->window == &window)
            raised.insert(raised.begin(), entry);
        else if (IsOwnedBy(*entry, window.Handle()))
            raised.push_back(entry);
    }
    for (const auto entry : raised)
        m_entries.splice(m_entries.end(), m_entries, entry);
    Update();
}

Window* WindowStack::FrontFrame() const
{
    const auto front = std::find_if(m_entries.rbegin(), m_entries.rend(), [](const Entry& entry) {
        return entry.window->IsFrame() && entry.window->IsVisible();
    });
    return front == m_entries.rend() ? nullptr : front->window;
}

void WindowStack::Update()
{
    const HandlerScope busy;
    Window* const front = FrontFrame();
    Window* active = front;
    for (const Entry& entry : m_entries) {
        Window& window = *entry.window;
        // A covered frame is hidden from Qt too: it costs no painting, and no screen reader wanders into it.
        window.Widget().setVisible(window.IsFrame() ? &window == front : window.IsVisible());
        if (!window.IsFrame() && window.IsVisible()) {
            window.Widget().raise();
            // The list runs upwards, so the topmost visible popup wins over the front frame.
            active = &window;
        }
    }
    UpdateChrome();
    // The second test catches a handle left in m_active when Active() is already null; without it
    // the two nulls would look like no change.
    if (active != Active() || (!active && m_active))
        Activate(active);
    UpdateForeground();
}

void WindowStack::Activate(Window* window)
{
    Window* const leaving = Focus();
    // A control is not told that it loses the focus here, but noted, so that its return can be
    // silent as well.
    if (Entry* previous = EntryOf(m_active))
        previous->suspendedControl = leaving && leaving->IsControl() ? m_focus : nullptr;
    // For any other reason, Qt's edits drop their selection.
    Screen::Get().setFocus(Qt::PopupFocusReason);
    m_focus = nullptr;
    m_active = window ? window->Handle() : nullptr;
    CancelPointerInput();
    if (leaving && !leaving->IsControl())
        leaving->Send(WM_KILLFOCUS, ToParam(m_active));

    // The handler of WM_KILLFOCUS may have activated another window or destroyed this one, so the
    // entry is looked up only now.
    Entry* entry = window && Active() == window ? EntryOf(m_active) : nullptr;
    if (!entry)
        return;
    // With the control back in m_focus, MoveFocus sees no change when it is the target again, and
    // sends no messages.
    m_focus = std::exchange(entry->suspendedControl, nullptr);
    Window* const wanted = Window::Find(entry->focus);
    Window& target = CanHoldFocus(wanted) ? *wanted : FallbackFocus(*window, wanted);
    const Qt::FocusReason reason = &target == Focus() ? Qt::PopupFocusReason : Qt::TabFocusReason;
    SetFocus(target, reason);
}

void WindowStack::UpdateForeground()
{
    const HWND now = Screen::Get().HasDesktopFocus() ? m_active : nullptr;
    const HWND before = g_foreground.exchange(now);
    if (before == now)
        return;
    SendMessage(before, WM_ACTIVATE, WA_INACTIVE);
    // The first message may have moved the foreground again, in which case this activation is out
    // of date.
    if (GetForegroundWindow() == now)
        SendMessage(now, WM_ACTIVATE, WA_ACTIVE);
}

Chrome* WindowStack::ChromeOf(HWND frame)
{
    Entry* entry = EntryOf(frame);
    return entry && entry->window->IsFrame() ? &entry->chrome : nullptr;
}

void WindowStack::UpdateChrome()
{
    const Window* front = FrontFrame();
    if (!front)
        return Screen::Get().ShowChrome(nullptr, {}, {});
    std::u16string title;
    // A front window without a title borrows the nearest one along its chain of owners.
    for (const Entry* entry = EntryOf(front->Handle()); entry && title.empty(); entry = EntryOf(entry->owner))
        title = entry->window->GetText();
    Screen::Get().ShowChrome(front->Handle(), title, *ChromeOf(front->Handle()));
}

void WindowStack::FitFrames()
{
    const HandlerScope busy;
    // A copy, because the messages below may change the list. A window destroyed meanwhile has no
    // chrome any more, and Send drops its message.
    std::vector<Window*> windows;
    for (const Entry& entry : m_entries)
        windows.push_back(entry.window);
    for (Window* window : windows) {
        const Chrome* chrome = ChromeOf(window->Handle());
        if (!chrome) {
            window->Send(WM_SETTINGCHANGE, SETTINGCHANGE_RESET); // A popup places itself.
        } else if (const RECT area = Screen::Get().FrameArea(chrome->fullScreen); area != window->Placement()) {
            window->Place(area);
            window->Send(WM_SETTINGCHANGE, SETTINGCHANGE_RESET);
        }
    }
}

void WindowStack::SetFocus(Window& window, Qt::FocusReason reason)
{
    Entry* entry = EntryOf(window.TopLevel().Handle());
    if (!entry)
        return;
    // Recorded for an inactive window too; Activate picks it up when its turn comes.
    entry->focus = window.Handle();
    if (entry->window == Active())
        MoveFocus(window, reason);
}

void WindowStack::MoveFocus(Window& window, Qt::FocusReason reason)
{
    const HandlerScope busy;
    // A painted window that takes every key also takes what dead keys and input methods compose.
    if (!window.IsControl())
        window.Widget().setAttribute(Qt::WA_InputMethodEnabled, window.Send(WM_GETDLGCODE) & DLGC_WANTALLKEYS);
    GiveQtFocus(window, reason);
    const HWND previous = std::exchange(m_focus, window.Handle());
    if (previous == window.Handle())
        return;
    for (Window* inner = &window; inner->Parent(); inner = inner->Parent())
        inner->Parent()->ScrollIntoView(*inner);
    SendMessage(previous, WM_KILLFOCUS, ToParam(window.Handle()));
    // That may have sent the focus elsewhere already.
    if (m_focus == window.Handle())
        window.Send(WM_SETFOCUS, ToParam(previous));
}

void WindowStack::RepairFocus()
{
    Window* const active = Active();
    if (!active)
        return;
    // If the focus is still valid, only Qt's side is put right, without messages; otherwise the
    // focus moves on from the window that lost it.
    if (CanHoldFocus(Focus()))
        GiveQtFocus(*Focus(), Qt::OtherFocusReason);
    else
        SetFocus(FallbackFocus(*active, Focus()), Qt::TabFocusReason);
}

} // namespace platform::ui

HWND GetForegroundWindow()
{
    return platform::ui::g_foreground;
}
