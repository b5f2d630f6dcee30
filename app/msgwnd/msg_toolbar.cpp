/*
 * Lays out a strip of smilies and two optional buttons, and moves the focus among them as if they
 * were controls of the parent dialog. Clicks go to the owner, while typed characters go to the
 * parent. The settings decide which buttons are shown, and both Layout and GetTabStops read them,
 * so a hidden button takes neither room nor focus. The toolbar does not keep the focus itself:
 * OnSetFocus hands it to a child, and MoveFocus steps on from there or out to the parent's next
 * control.
 */
#include "app/msgwnd/msg_toolbar.h"

#include <algorithm>

#include "app/ui/image_button.h"
#include "platform/ui/dialog.h"

namespace {

constexpr int kButtonWidth = 40; // at 96 dpi

} // namespace

std::unique_ptr<CMsgToolbar> CreateMsgToolbar(HWND parent, const RECT& rect, const CMsgWndSettings& settings,
                                              IMsgToolbarOwner& owner)
{
    return std::make_unique<CMsgToolbar>(parent, rect, settings, owner);
}

CMsgToolbar::CMsgToolbar(HWND parent, const RECT& rect, const CMsgWndSettings& settings, IMsgToolbarOwner& owner)
    : m_settings(settings), m_owner(owner)
{
    Create(parent, WS_VISIBLE | WS_TABSTOP, rect);
    m_strip = CreateSmiliesBar(Handle(), {}, *this);
    m_smiliesButton = CreateImageButton(Handle(), {}, SkinImage::Smilies);
    m_sendButton = CreateImageButton(Handle(), {}, SkinImage::SendMessage);
    // Comes after all three children exist and before Fill, so the strip has its size when it is
    // filled.
    Layout();
    m_strip->Fill();
}

// The focus of a child that goes must not fall back on a toolbar that is half gone.
CMsgToolbar::~CMsgToolbar()
{
    AbandonWindow(Handle());
}

// Neighbours overlap by their borders, and the lower border lies outside the band.
void CMsgToolbar::Layout()
{
    const int border = ScaleX(1);
    const int bottom = GetClientHeight() + border;
    int right = GetClientWidth();
    // Places buttons from the right edge inwards. At 96 dpi and a width of 240, Send takes 200 to
    // 240 and the smilies button 161 to 201, which leaves the strip 0 to 162. A hidden button does
    // not move `right`, so the next one takes its place.
    const auto place = [&](CImageButton& button, bool shown) {
        ShowWindow(button, shown);
        if (!shown)
            return;
        button.MoveAndResize({right - ScaleX(kButtonWidth), 0, right, bottom});
        right -= ScaleX(kButtonWidth) - border;
    };
    place(*m_sendButton, m_settings.showToolbarSend);
    place(*m_smiliesButton, m_settings.showToolbarSmilies);
    m_strip->MoveAndResize({0, 0, right, bottom});
}

void CMsgToolbar::OnWindowPosChanged(const WINDOWPOS& change)
{
    // The size can change while the window is still being created. The send button is made last,
    // so once it exists the others do too.
    if (change.sized && m_sendButton)
        Layout();
}

void CMsgToolbar::OnCommand(int code, int, HWND control)
{
    if (code != BN_CLICKED)
        return;
    if (control == m_smiliesButton->Handle())
        m_owner.OpenSmiliesPicker();
    else if (control == m_sendButton->Handle())
        m_owner.Send();
}

void CMsgToolbar::OnChar(char16_t character)
{
    if (character != u'\t' && character != u'\r')
        SendMessage(Parent(), WM_CHAR, character);
}

std::vector<HWND> CMsgToolbar::GetTabStops() const
{
    // The strip is always a stop, so the list is never empty, and front and back in OnSetFocus are
    // valid. The order is that on the screen, from left to right.
    std::vector<HWND> stops{*m_strip};
    if (m_settings.showToolbarSmilies)
        stops.push_back(*m_smiliesButton);
    if (m_settings.showToolbarSend)
        stops.push_back(*m_sendButton);
    return stops;
}

void CMsgToolbar::OnSetFocus(HWND previous)
{
    // Focus that comes from the control before the toolbar enters at the first stop. From anywhere
    // else it enters at the last, as when tabbing backwards.
    const bool forwards = previous == GetNextDlgTabItem(Parent(), Handle(), true);
    SetFocus(forwards ? GetTabStops().front() : GetTabStops().back());
}

LRESULT CMsgToolbar::OnMessage(UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_NEXTDLGCTL)
        MoveFocus(FocusStep{wParam});
    return 0;
}

void CMsgToolbar::MoveFocus(FocusStep step)
{
    const bool backwards = step == FocusStep::Previous;
    const std::vector<HWND> stops = GetTabStops();
    // If no stop has the focus, the search gives the number of stops: a step back then lands on
    // the last one, and a step forward leaves the toolbar.
    const ptrdiff_t next = std::ranges::find(stops, GetFocus()) - stops.begin() + (backwards ? -1 : 1);
    // An index of -1, or one equal to the number of stops, means the step leaves the toolbar, and
    // the parent's neighbouring tab stop on that side gets the focus.
    SetFocus(next >= 0 && next < std::ssize(stops) ? stops[next] : GetNextDlgTabItem(Parent(), Handle(), backwards));
}
