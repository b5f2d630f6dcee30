#include "app/msgwnd/log/log_run.h"

#include <algorithm>

#include "app/msgwnd/log/log_metrics.h"

CLogRun::CLogRun(const CLogText& text, TextRange range, const RECT& rect) : m_text(text), m_range(range)
{
    m_rect = rect;
}

void CLogRun::MoveBottomTo(int y)
{
    m_rect.top += y - m_rect.bottom;
    m_rect.bottom = y;
}

void CLogRun::AppendSelectedText(std::u16string& text) const
{
    if (!m_selection.IsEmpty())
        text += m_text.Slice(m_selection);
}

CLogTextRun::CLogTextRun(const CLogText& text, TextRange range, POINT topLeft, TextStyle style)
    : CLogRun(text, range, RECT::At(topLeft, {text.Width(range), style.height})), m_font(style.font),
      m_color(style.color)
{
}

RECT CLogTextRun::BoxOf(TextRange part) const
{
    return {XOf(part.start), m_rect.top, XOf(part.end), m_rect.bottom};
}

void CLogTextRun::Draw(ILogPainter& painter) const
{
    if (m_selection.IsEmpty()) {
        DrawPart(painter, m_range, m_color);
        return;
    }
    painter.Fill(BoxOf(m_selection), SkinColorIndex::Highlighting);
    DrawPart(painter, {m_range.start, m_selection.start}, m_color);
    DrawPart(painter, m_selection, SkinColorIndex::HighlightText);
    DrawPart(painter, {m_selection.end, m_range.end}, m_color);
}

void CLogTextRun::DrawPart(ILogPainter& painter, TextRange part, SkinColorIndex color) const
{
    if (!part.IsEmpty())
        painter.DrawText({XOf(part.start), m_rect.top}, m_text.Printable(part), m_font, color);
}

// The index after the last character, before `end`, whose centre lies left of `x`.
size_t CLogTextRun::SkipCharsLeftOf(int x, size_t end) const
{
    size_t index = m_range.start;
    while (index < end) {
        const size_t next = std::min(m_text.Next(index), end);
        if (XOf(index) + XOf(next) >= 2 * x)
            break;
        index = next;
    }
    return index;
}

void CLogTextRun::Select(POINT a, POINT b)
{
    m_selection = {};
    if (const auto span = RowSpan::Between(a, b, m_rect))
        m_selection = {SkipCharsLeftOf(span->from, m_range.end), SkipCharsLeftOf(span->to, m_range.end)};
}

bool CLogTextRun::SelectChars(TextRange range)
{
    m_selection = {std::max(range.start, m_range.start), std::min(range.end, m_range.end)};
    return !m_selection.IsEmpty();
}

size_t CLogTextRun::LastCaretStop() const
{
    return m_text.Slice(m_range).ends_with(u"\r\n") ? m_range.end - 2 : m_range.end;
}

CaretPlace CLogTextRun::PlaceCaret(POINT at)
{
    m_caret = SkipCharsLeftOf(at.x, LastCaretStop());
    return MoveCaret(TCaretMove::Current);
}

CaretPlace CLogTextRun::MoveCaret(TCaretMove move)
{
    if (!m_caret)
        return {};

    if (move == TCaretMove::NextChar) {
        if (*m_caret >= LastCaretStop()) {
            ClearCaret();
            return CaretPlace::PastEnd();
        }
        m_caret = std::min(m_text.Next(*m_caret), LastCaretStop());
    } else if (move == TCaretMove::PrevChar) {
        if (*m_caret == m_range.start) {
            ClearCaret();
            return CaretPlace::BeforeStart();
        }
        m_caret = std::max(m_text.Previous(*m_caret), m_range.start);
    }
    return CaretPlace::At({XOf(*m_caret), m_rect.top});
}

CLogLink::CLogLink(const CLogText& text, TextRange range, TextRange link, POINT topLeft, int height)
    : CLogTextRun(text, range, topLeft, {LogFont::Text, SkinColorIndex::Link, height}), m_link(link)
{
}

std::optional<std::u16string> CLogLink::GetLinkAt(POINT point) const
{
    if (point.x < m_rect.left || point.x > m_rect.right)
        return std::nullopt;
    const std::u16string address(m_text.Slice(m_link));
    return address.starts_with(u'w') ? u"http://" + address : address;
}

void CLogLink::DrawPart(ILogPainter& painter, TextRange part, SkinColorIndex color) const
{
    CLogTextRun::DrawPart(painter, part, color);
    RECT underline = BoxOf(part);
    underline.top = underline.bottom - ScaleY(1);
    painter.Fill(underline, color);
}

CLogSmiley::CLogSmiley(const CLogText& text, TextRange code, POINT topLeft, ILogSmileyWnd& window, int textHeight)
    : CLogRun(text, code, RECT::At(topLeft, BoxSize(window))), m_window(window), m_textHeight(textHeight)
{
}

// A pixel to the left, to the right and above; the one below belongs to the next line.
SIZE CLogSmiley::BoxSize(const ILogSmileyWnd& window)
{
    const SIZE picture = window.GetSize();
    return {picture.cx + 2, picture.cy + 1};
}

void CLogSmiley::Draw(ILogPainter& painter) const
{
    if (!m_selection.IsEmpty())
        painter.Fill({m_rect.left, m_rect.top, m_rect.right, m_rect.bottom + 1}, SkinColorIndex::Highlighting);
}

void CLogSmiley::Select(POINT a, POINT b)
{
    const auto span = RowSpan::Between(a, b, m_rect);
    m_selection = span && span->from <= Centre() && Centre() <= span->to ? m_range : TextRange{};
}

bool CLogSmiley::SelectChars(TextRange range)
{
    m_selection = range.start <= m_range.start && m_range.end <= range.end ? m_range : TextRange{};
    return range.start < m_range.end && m_range.start < range.end;
}

void CLogSmiley::MoveSmileyWindow(int scrollPos) const
{
    m_window.MoveTo({m_rect.left + 1, m_rect.top - scrollPos + 1});
}

CaretPlace CLogSmiley::PlaceCaret(POINT at)
{
    m_caret = at.x > Centre() ? m_range.end : m_range.start;
    return MoveCaret(TCaretMove::Current);
}

CaretPlace CLogSmiley::MoveCaret(TCaretMove move)
{
    if (!m_caret)
        return {};

    if (move == TCaretMove::NextChar || move == TCaretMove::PrevChar) {
        const bool forwards = move == TCaretMove::NextChar;
        const size_t target = forwards ? m_range.end : m_range.start;
        if (m_caret == target) {
            ClearCaret();
            return forwards ? CaretPlace::PastEnd() : CaretPlace::BeforeStart();
        }
        m_caret = target;
    }
    return CaretPlace::At({m_caret == m_range.start ? m_rect.left : m_rect.right, m_rect.bottom - m_textHeight});
}
