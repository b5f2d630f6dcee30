#pragma once

#include "common/ui/wnd.h"

namespace UI {

// A child window with a border and a vertical scroll bar, which scrolls by line, by page and by the thumb.
class CRyvWMUI_ScrollWnd : public CRyvWMUI_Wnd {
public:
    static constexpr int kDefaultScrollTic = 10;

    explicit CRyvWMUI_ScrollWnd(int scrollTic = kDefaultScrollTic) : m_scrollTic(scrollTic) {}

    bool Create(HWND parent, WindowStyle style, const RECT& rect);

protected:
    void OnCreate() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // After every scroll request; the setters below do not call it.
    virtual void OnScroll() {}

    // Scrolls as the thumb does: sets the position, calls OnScroll and redraws.
    void ScrollTo(int position);

    void SetScrollPos(int position) { ::SetScrollPos(Handle(), position); }
    // A bar that comes or goes changes the client width, and OnWindowPosChanged runs before these return.
    void SetScrollInfo(int min, int max, int page) { SetScrollInfo(min, max, page, GetScrollPos()); }
    void SetScrollInfo(int min, int max, int page, int position);

    int GetScrollMinRange() const { return GetScrollInfo(Handle()).min; }
    int GetScrollMaxRange() const { return GetScrollInfo(Handle()).max; }
    int GetScrollPage() const { return GetScrollInfo(Handle()).page; }
    int GetScrollPos() const { return ::GetScrollPos(Handle()); }

    // Pixels per line step.
    int GetScrollTic() const { return m_scrollTic; }
    void SetScrollTic(int scrollTic) { m_scrollTic = scrollTic; }

private:
    int m_scrollTic;
};

} // namespace UI
