/*
 * A child window that draws the current frame of its smiley. One with several frames registers
 * with the animator, which then calls SetFrame on it; painting wakes the animator's timer.
 */
#include "app/ui/smiley_wnd.h"

#include "app/ui/smiley_animator.h"

CSmileyWnd::CSmileyWnd(HWND parent, int smileyIndex) : m_index(smileyIndex), m_smiley(Smilies().GetSmiley(smileyIndex))
{
    Create(parent, WS_VISIBLE, RECT::At({}, GetSize()));
    if (IsAnimated())
        RegisterSmileyWnd(*this);
}

CSmileyWnd::~CSmileyWnd()
{
    // m_smiley is const, so the answer is the same as in the constructor, and registering and
    // unregistering stay paired.
    if (IsAnimated())
        UnregisterSmileyWnd(*this);
}

void CSmileyWnd::SetFrame(int frame)
{
    m_frame = frame;
    Redraw();
}

void CSmileyWnd::OnLButtonDown(UINT flags, POINT point)
{
    const HWND parent = Parent();
    SendMessage(parent, WM_LBUTTONDOWN, flags, ToParam(ScreenToClient(parent, ClientToScreen(Handle(), point))));
}

void CSmileyWnd::Paint(DC& dc)
{
    if (IsAnimated())
        WakeSmileyAnimator();
    // A smiley without frames draws nothing.
    if (m_frame < std::ssize(m_smiley->frames))
        dc.AlphaBlend(RECT::At({}, GetSize()), m_smiley->frames[m_frame].bitmap);
}

std::unique_ptr<CSmileyWnd> CreateSmileyWnd(HWND parent, int smileyIndex)
{
    return std::make_unique<CSmileyWnd>(parent, smileyIndex);
}
