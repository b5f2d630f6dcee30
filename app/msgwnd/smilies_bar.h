#pragma once

#include <deque>
#include <memory>
#include <optional>

#include "app/msgwnd/focus.h"
#include "app/ui/skinned.h"
#include "common/ui/wnd.h"

class CSmileyWnd;

class ISmiliesBarOwner {
public:
    virtual void OnSmileyChosen(int smiley) = 0;

protected:
    ~ISmiliesBarOwner() = default;
};

// A row of the smilies that were chosen last, the newest first, and as many as fit.
class CSmiliesBar : public Skinned<UI::CRyvWMUI_Wnd> {
public:
    CSmiliesBar(HWND parent, const RECT& rect, ISmiliesBarOwner& owner);
    ~CSmiliesBar() override;

    // Starts over with the first smilies of the pack.
    void Fill();
    // A smiley that is in the row already stays where it is.
    void PushRecentSmiley(int smiley);
    void Reset();

private:
    void OnWindowPosChanged(const WINDOWPOS& change) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnKeyDown(int key) override;
    void OnChar(char16_t character) override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnSetFocus(HWND previous) override;
    void OnKillFocus(HWND next) override;
    void Paint(DC& dc) override;

    RECT GetCellRect(size_t cell) const;
    bool ReachesEdge(size_t cell) const;
    void Arrange();
    void Select(std::optional<size_t> cell);
    void Leave(FocusStep step);

    ISmiliesBarOwner& m_owner;
    std::deque<std::unique_ptr<CSmileyWnd>> m_cells;
    std::optional<size_t> m_selected;
};

std::unique_ptr<CSmiliesBar> CreateSmiliesBar(HWND parent, const RECT& rect, ISmiliesBarOwner& owner);
