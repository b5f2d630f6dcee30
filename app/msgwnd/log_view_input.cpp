// The log view's answers to the stylus, the keys and the focus.

#include <cstdlib>

#include "app/msgwnd/focus.h"
#include "app/msgwnd/log_view.h"

namespace {

constexpr int kAutoScrollTimer = 3000;
constexpr std::chrono::milliseconds kAutoScrollPeriod{200};

// At 96 dpi.
constexpr int kTapSlop = 10;
constexpr int kDragStep = 20;

} // namespace

LRESULT CMsgLogView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CONTEXTMENU:
        // The menu ends a press under way, so that the capture and the auto-scroll timer do not
        // live on behind it.
        ReleasePen();
        ShowContextMenu(PointFromParam(lParam));
        return 0;
    // Claims the arrows and Tab from a dialog's own key handling, so that OnKeyDown can decide
    // between moving the caret and passing the focus.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTTAB;
    default: return Skinned::OnMessage(message, wParam, lParam);
    }
}

void CMsgLogView::OnSetFocus(HWND)
{
    // The system caret exists only while the view has the focus; OnKillFocus destroys it and each
    // return creates it again.
    CreateCaret(Handle(), {ScaleX(1), LineHeight()});
    if (m_menuShown) {
        UpdateCaret();
        return;
    }
    // Focus that comes from anywhere but the menu puts the caret at the end of the log and drops
    // the selection.
    const POINT end = m_doc.PlaceCaret(kAfterAll).point;
    CollapseSelection(end);
    ShowCaret(end);
}

void CMsgLogView::OnKillFocus(HWND)
{
    if (!m_menuShown)
        m_doc.ClearCaret();
    DestroyCaret();
}

void CMsgLogView::ShowCaret(POINT document) const
{
    SetCaretPos({document.x, document.y - GetScrollPos()});
}

void CMsgLogView::UpdateCaret()
{
    // Scrolling can happen without the focus, and the caret may then belong to another window.
    if (GetFocus() == Handle())
        ShowCaret(m_doc.MoveCaret(TCaretMove::Current).point);
}

void CMsgLogView::CollapseSelection(POINT document)
{
    m_anchor = document;
    ExtendSelection(document);
}

void CMsgLogView::ExtendSelection(POINT document)
{
    m_current = document;
    m_doc.Select(m_anchor, m_current);
    Redraw();
}

void CMsgLogView::OnLButtonDown(UINT, POINT point)
{
    SetFocus(Handle());
    // After a hold the state stays Idle, so the release that follows is not taken for a tap.
    if (SHRecognizeGesture(Handle()))
        return;
    // The press is kept in the document's coordinates, so it names the same text after scrolling.
    m_press = ToDocument(point);
    m_pen = PenState::Pressed;
    // With the capture, moves above or below the window still arrive, and these are what start
    // auto-scrolling.
    SetCapture(Handle());
}

void CMsgLogView::OnMouseMove(UINT, POINT point)
{
    if (m_pen == PenState::Pressed) {
        // Sideways movement is tested first: a slanting stroke that passes both limits at once
        // selects and does not scroll. The choice then holds until the stylus is lifted.
        if (std::abs(point.x - m_press.x) >= ScaleX(kTapSlop)) {
            m_pen = PenState::Selecting;
            m_doc.ResetFind();
            CollapseSelection(m_press);
        } else if (std::abs(ToDocument(point).y - m_press.y) >= ScaleY(kTapSlop)) {
            m_pen = PenState::Dragging;
        }
    }
    if (m_pen == PenState::Selecting)
        SelectByPen(point);
    else if (m_pen == PenState::Dragging)
        DragByPen(point);
}

void CMsgLogView::SelectByPen(POINT client)
{
    // Stored even when the stylus is outside, because OnTimer extends the selection with this x
    // while the stylus rests.
    m_current.x = client.x;
    if (client.y <= 0 || client.y >= GetClientHeight()) {
        SetAutoScroll(client.y <= 0 ? -1 : 1);
        return;
    }
    SetAutoScroll(0);
    ExtendSelection(ToDocument(client));
    ShowCaret(m_doc.PlaceCaret(m_current).point);
}

// The point that was pressed follows the stylus.
void CMsgLogView::DragByPen(POINT client)
{
    // If 300 was pressed and the stylus is now over 270, the view scrolls down by 30, and 300 is
    // under the stylus again. Distances below the step wait until they add up, which spares a
    // redraw for each small move.
    const int distance = m_press.y - ToDocument(client).y;
    if (std::abs(distance) >= ScaleY(kDragStep))
        ScrollTo(GetScrollPos() + distance);
}

void CMsgLogView::SetAutoScroll(int direction)
{
    if (direction == 0)
        KillTimer(Handle(), kAutoScrollTimer);
    else if (m_autoScroll == 0)
        SetTimer(Handle(), kAutoScrollTimer, kAutoScrollPeriod);
    m_autoScroll = direction;
}

void CMsgLogView::OnTimer(int id)
{
    if (id != kAutoScrollTimer)
        return;
    const int step = m_autoScroll * GetScrollTic();
    ScrollTo(GetScrollPos() + step);
    // The end of the selection moves by the same step as the view, so it stays level with the
    // resting stylus.
    ExtendSelection({m_current.x, m_current.y + step});
    ShowCaret(m_doc.PlaceCaret(m_current).point);
}

// Only now is it certain that the press was a tap, and neither a hold nor the start of a selection.
void CMsgLogView::OnLButtonUp(UINT, POINT point)
{
    // Must be read before ReleasePen, which sets the state back to Idle.
    const bool tap = m_pen == PenState::Pressed;
    ReleasePen();
    if (!tap)
        return;
    m_doc.ResetFind();
    CollapseSelection(ToDocument(point));
    ShowCaret(m_doc.PlaceCaret(m_current).point);
    // Uses the point where the stylus came down, not where it was lifted, which can be a few
    // pixels away.
    m_doc.OpenLinkAt(m_press);
}

void CMsgLogView::ReleasePen()
{
    // Callers need not know whether a press is under way; when idle, this leaves the timer and the
    // capture alone.
    if (std::exchange(m_pen, PenState::Idle) == PenState::Idle)
        return;
    SetAutoScroll(0);
    ReleaseCapture();
}

void CMsgLogView::OnKeyDown(int key)
{
    // The settings decide for each pair of arrows whether it moves the caret or steps to a
    // neighbouring control. Page Up and Page Down move by entries in either case.
    const auto arrow = [this](bool movesCaret, TCaretMove move, FocusStep otherwise) {
        if (movesCaret)
            MoveCaret(move);
        else
            PassFocus(Parent(), otherwise);
    };
    switch (key) {
    case VK_TAB: PassFocus(Parent(), TabKeyStep()); break;
    case VK_LEFT: arrow(m_settings.caretLeftRight, TCaretMove::PrevChar, FocusStep::Previous); break;
    case VK_RIGHT: arrow(m_settings.caretLeftRight, TCaretMove::NextChar, FocusStep::Next); break;
    case VK_UP: arrow(m_settings.caretUpDown, TCaretMove::EntryUp, FocusStep::Previous); break;
    case VK_DOWN: arrow(m_settings.caretUpDown, TCaretMove::EntryDown, FocusStep::Next); break;
    case VK_PRIOR: MoveCaret(TCaretMove::EntryUp); break;
    case VK_NEXT: MoveCaret(TCaretMove::EntryDown); break;
    case VK_HOME: MoveCaret(TCaretMove::LineStart); break;
    case VK_END: MoveCaret(TCaretMove::LineEnd); break;
    case VK_INSERT:
    case 'C':
        if (IsKeyDown(VK_CONTROL))
            Copy();
        break;
    }
}

void CMsgLogView::MoveCaret(TCaretMove move)
{
    m_doc.ResetFind();
    const bool selecting = IsKeyDown(VK_SHIFT);
    // Taken before the move, as it is both the start of a new selection and the place to return to
    // if the move leaves the log.
    const POINT from = m_doc.MoveCaret(TCaretMove::Current).point;
    // A tap leaves the anchor where the stylus was, which can be far from where it put the caret.
    if (m_anchor == m_current)
        m_anchor = m_current = from;

    const CaretPlace place = m_doc.MoveCaret(move);
    if (!place.IsInside()) {
        // The caret stays where it was in case there is nothing else to take the focus.
        m_doc.PlaceCaret(from);
        PassFocus(Parent(), place.IsPastEnd() ? FocusStep::Next : FocusStep::Previous);
        return;
    }

    const POINT caret = place.point;
    if (caret.y < GetScrollPos())
        ScrollTo(caret.y);
    else if (caret.y + LineHeight() > GetScrollPos() + GetScrollPage())
        ScrollTo(caret.y + LineHeight() - GetScrollPage());
    ShowCaret(caret);
    // With Shift held the anchor stays and only the other end follows the caret.
    if (selecting)
        ExtendSelection(caret);
    else
        CollapseSelection(caret);
}

void CMsgLogView::OnChar(char16_t character)
{
    // OnKeyDown has already passed the focus on for this key.
    if (character == u'\t')
        return;
    // Typing in the log goes to the parent. Enter opens the link at the caret, and only if there
    // is none does it move the focus on.
    if (character != u'\r')
        SendMessage(Parent(), WM_CHAR, character);
    else if (!m_doc.OpenLinkAt(m_doc.MoveCaret(TCaretMove::Current).point))
        PassFocus(Parent(), FocusStep::Next);
}
