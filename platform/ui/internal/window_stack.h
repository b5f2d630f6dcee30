#pragma once

#include "platform/ui/internal/screen.h"
#include "platform/ui/internal/window_object.h"

#include <list>

namespace platform::ui {

// The frames and popups from bottom to top, and what follows from their order: which is seen, which is active, and
// where the focus is. The focus is ours rather than Qt's, so it does not depend on the desktop's.
class WindowStack {
public:
    static WindowStack& Get();

    void Add(Window& window, HWND owner);
    void Remove(Window& window);
    void DestroyOwnedBy(const Window& owner);
    void DestroyAll();
    HWND OwnerOf(const Window& window);

    void Raise(Window& window);
    // After a window was shown or hidden, or the desktop's focus came or went.
    void Update();
    Window* FrontFrame() const;
    Window* Active() const { return Window::Find(m_active); }

    // Null unless the window is a frame. UpdateChrome shows a change, and FitFrames one of full screen.
    Chrome* ChromeOf(HWND frame);
    void UpdateChrome();
    void FitFrames();

    Window* Focus() const { return Window::Find(m_focus); }
    void SetFocus(Window& window, Qt::FocusReason reason);
    // Moves the focus on when its window was destroyed, hidden or disabled.
    void RepairFocus();

private:
    struct Entry {
        Window* window;
        HWND owner;
        Chrome chrome;
        HWND focus;
        // A control keeps its caret and selection while a menu or a dialog is over it: it is not told.
        HWND suspendedControl;
    };

    Entry* EntryOf(HWND window);
    bool IsOwnedBy(const Entry& entry, HWND owner);
    void Activate(Window* window);
    void UpdateForeground();
    void MoveFocus(Window& window, Qt::FocusReason reason);

    std::list<Entry> m_entries;
    HWND m_active;
    HWND m_focus;
};

// The tab stop after or before a window inside the root; without one, the first or the last.
Window* NextTabStop(Window& root, const Window* from, bool previous);

} // namespace platform::ui
