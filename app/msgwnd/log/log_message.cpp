#include "app/msgwnd/log/log_message.h"

#include <algorithm>

#include "app/msgwnd/log/log_metrics.h"

CLogMessage::CLogMessage(const LogContext& context, const MessageLine& line)
    : m_header(context, line.stateIcon, std::u16string(line.name), std::u16string(line.timeText),
               line.kind == LineKind::Outgoing),
      m_body(context, m_header, line.text)
{
    if (line.kind == LineKind::Outgoing)
        m_messageId = line.id;
}

void CLogMessage::Layout(const RECT& place)
{
    m_header.Layout(place);
    const int headerBottom = m_header.GetRect().bottom;
    m_body.Layout({place.left, headerBottom, place.right, headerBottom});
    m_rect = {place.left, place.top, place.right, std::max(headerBottom, m_body.GetRect().bottom)};

    // The name stays level with the text that follows it, but within the row that the two share.
    if (const int textDrop = m_body.GetInlineTextDrop(); textDrop > 0) {
        const int room = m_body.GetLines().front().GetRect().bottom - headerBottom;
        m_header.Layout(place.Offset(0, std::max(std::min(textDrop, room), 0)));
    }
}

void CLogMessage::Draw(ILogPainter& painter) const
{
    m_header.Draw(painter);
    m_body.Draw(painter);
}

// The rows that the end of the header and the first line of an inline body cover together.
RECT CLogMessage::GetSharedRow() const
{
    const RECT header = m_header.HeaderLastBox();
    const RECT& body = m_body.GetLines().front().GetRect();
    return {m_rect.left, std::min(header.top, body.top), m_rect.right, std::max(header.bottom, body.bottom)};
}

void CLogMessage::Select(POINT a, POINT b)
{
    if (!m_body.IsInline()) {
        m_header.Select(a, b);
        m_body.Select(a, b);
        return;
    }
    const RECT row = GetSharedRow();
    const auto select = [&](CLogElement& part, const RECT& box) {
        part.Select(SnapToRow(a, row, box), SnapToRow(b, row, box));
    };
    select(m_header, m_header.HeaderLastBox());
    select(m_body, m_body.GetLines().front().GetRect());
}

void CLogMessage::ClearSelection()
{
    m_header.ClearSelection();
    m_body.ClearSelection();
}

void CLogMessage::AppendSelectedText(std::u16string& text) const
{
    m_header.AppendSelectedText(text);
    m_body.AppendSelectedText(text);
}

void CLogMessage::AppendAllText(std::u16string& text) const
{
    m_header.AppendAllText(text);
    m_body.AppendAllText(text);
}

CaretPlace CLogMessage::PlaceCaret(POINT at)
{
    ClearCaret();
    const bool onBody = at.y >= m_header.GetRect().bottom ||
                        (m_body.IsInline() && at.y >= m_body.GetRect().top && at.x >= m_body.BodyIndent());
    if ((onBody && !m_body.GetLines().empty()) || m_header.GetLines().empty())
        return m_body.PlaceCaret(at);
    return m_header.PlaceCaret(at);
}

void CLogMessage::ClearCaret()
{
    m_header.ClearCaret();
    m_body.ClearCaret();
}

CaretPlace CLogMessage::MoveCaret(TCaretMove move)
{
    return m_header.HasCaret() ? MoveCaretInHeader(move) : MoveCaretInBody(move);
}

CaretPlace CLogMessage::MoveCaretInHeader(TCaretMove move)
{
    if (move == TCaretMove::LineEnd && m_body.IsInline() && m_header.HasCaretInLine(m_header.GetLines().size() - 1)) {
        m_header.ClearCaret();
        m_body.PlaceCaret(kBeforeAll);
        return m_body.MoveCaret(move);
    }
    const CaretPlace place = m_header.MoveCaret(move);
    if (place.IsPastEnd() && move == TCaretMove::NextChar && !m_body.GetLines().empty())
        return m_body.PlaceCaret(kBeforeAll);
    return place;
}

CaretPlace CLogMessage::MoveCaretInBody(TCaretMove move)
{
    if (!m_body.HasCaret() || m_header.GetLines().empty())
        return m_body.MoveCaret(move);

    if (move == TCaretMove::EntryUp)
        return PlaceCaret(kBeforeAll);
    if (move == TCaretMove::LineStart && m_body.IsInline() && m_body.HasCaretInLine(0)) {
        m_body.ClearCaret();
        m_header.PlaceCaret(kAfterAll);
        return m_header.MoveCaret(move);
    }
    const CaretPlace place = m_body.MoveCaret(move);
    return place.IsBeforeStart() ? m_header.PlaceCaret(kAfterAll) : place;
}

std::optional<int> CLogMessage::Find(std::u16string_view pattern, FindOptions options)
{
    if (!m_body.IsFindUnderWay()) {
        if (const auto top = m_header.Find(pattern, options))
            return top;
    }
    return m_body.Find(pattern, options);
}

void CLogMessage::ResetFind()
{
    m_header.ResetFind();
    m_body.ResetFind();
}

void CLogSeparator::Layout(const RECT& place)
{
    const int inset = log_metrics::SeparatorInset();
    m_rect = {place.left + inset, place.top, place.right - inset, place.top + 1};
}

void CLogSeparator::Draw(ILogPainter& painter) const
{
    painter.DrawDashes(m_rect.left, m_rect.right, m_rect.top, SkinColorIndex::HistorySeparator);
}
