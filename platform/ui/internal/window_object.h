#pragma once

#include "platform/ui/window.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

// What a handle stands for, with the Qt widget that shows it. A destroyed window stays in memory until no handler is
// running, so after sending a message it is enough to ask IsAlive.
class Window {
public:
    virtual ~Window();

    // Null for a stale handle.
    static Window* Find(HWND handle);
    template <class Kind>
    static Kind* FindAs(HWND handle)
    {
        return dynamic_cast<Kind*>(Find(handle));
    }
    // The innermost window that the widget is a part of.
    static Window* Containing(const QWidget* widget);

    // Gives a new window its handle and its place, hidden. False, and the window is gone, when its parent is.
    static bool Attach(std::unique_ptr<Window> window, HWND parent, const RECT& rect);
    void Destroy();
    static void FreeDestroyed();

    HWND Handle() const { return m_handle; }
    bool IsAlive() const { return Find(m_handle) == this; }
    int Id() const { return m_id; }
    bool Has(WindowStyle style) const { return m_style & style; }
    bool IsFrame() const { return !Has(WS_CHILD | WS_POPUP); }
    virtual bool IsDialog() const { return false; }
    virtual bool IsControl() const { return false; }

    // Null for a top-level window.
    Window* Parent() const { return m_parent; }
    // In the order of creation.
    const std::vector<Window*>& Children() const { return m_children; }
    Window& TopLevel();
    bool IsInside(const Window& ancestor) const;
    bool IsVisible() const { return Has(WS_VISIBLE) && (!m_parent || m_parent->IsVisible()); }
    bool IsEnabled() const { return !Has(WS_DISABLED) && (!m_parent || m_parent->IsEnabled()); }

    QWidget& Widget() const { return *m_widget; }
    virtual QWidget& ClientWidget() const { return Widget(); }
    virtual QWidget& FocusWidget() const { return ClientWidget(); }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // To the subclass procedure alone; true when that took the message.
    bool Intercepts(UINT message, WPARAM wParam, LPARAM lParam = 0);
    void Subclass(SUBCLASSPROC procedure) { m_subclass = std::move(procedure); }
    bool IsSubclassed() const { return m_subclass != nullptr; }
    // No message reaches the program any more.
    void Mute() { m_muted = true; }

    const RECT& Placement() const { return m_rect; }
    // In the window's own coordinates.
    virtual RECT ClientArea() const { return RECT::At({}, m_rect.Size()); }
    POINT ScreenOrigin() const;
    POINT ClientOriginOnScreen() const;
    void Place(const RECT& rect);

    void Show(bool show);
    void Enable(bool enable);
    // The label is shown and enabled together with this window.
    void AddCompanion(HWND label) { m_companions.push_back(label); }

    virtual void SetText(std::u16string_view text) { m_text = text; }
    virtual std::u16string GetText() const { return m_text; }

    // Whether a navigation key belongs to the window itself when it is silent on WM_GETDLGCODE.
    virtual bool WantsKey(int /*virtualKey*/) const { return false; }
    // The user asked for a context menu at a point of the screen, or with the keyboard.
    virtual void RequestContextMenu(std::optional<POINT> point);
    // A child was shown or hidden, or needs another size.
    virtual void OnChildChanged(Window& /*child*/) {}
    virtual void ScrollIntoView(Window& /*child*/) {}

protected:
    Window(std::unique_ptr<QWidget> widget, WindowStyle style, int id);

    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // Arranges the window's parts for a new size, before the program hears of it.
    virtual void OnResized() {}
    void ReportMove(bool sized);

private:
    std::unique_ptr<QWidget> m_widget;
    HWND m_handle;
    WindowStyle m_style;
    int m_id;
    RECT m_rect;
    std::u16string m_text;
    Window* m_parent = nullptr;
    std::vector<Window*> m_children;
    std::vector<HWND> m_companions;
    SUBCLASSPROC m_subclass;
    bool m_muted = false;
    bool m_destroying = false;
};

void KillTimers(HWND window);

} // namespace platform::ui
