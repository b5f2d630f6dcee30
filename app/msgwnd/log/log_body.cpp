#include "app/msgwnd/log/log_body.h"

#include <algorithm>

#include "app/msgwnd/log/log_metrics.h"

using Kind = SegmentRecord::Kind;

CLogMsgBody::CLogMsgBody(const LogContext& context, const CLogMsgHeader& header, std::u16string_view text)
    : CLogTextBlock(context), m_header(header)
{
    m_text = CLogText(NormalizeLineEnds(text));
    m_segments = TokenizeMessage(m_text.All(), context.host);
    for (const SegmentRecord& segment : m_segments) {
        if (segment.kind == Kind::Smiley)
            m_smilies.push_back(context.host.CreateSmiley(segment.smiley));
    }
}

bool CLogMsgBody::ReduceSmileyLimit(size_t limit)
{
    if (m_smilies.size() <= limit)
        return false;

    // The lines refer to the windows.
    ClearCaret();
    m_lines.clear();

    const size_t surplus = m_smilies.size() - limit;
    ConvertSmiliesToText(m_segments, surplus);
    m_smilies.erase(m_smilies.begin(), m_smilies.begin() + surplus);
    return true;
}

void CLogMsgBody::MoveSmileyWindows(int scrollPos) const
{
    for (const CLogLine& line : m_lines)
        line.MoveSmileyWindows(scrollPos);
}

int CLogMsgBody::BodyIndent() const
{
    return m_context.format.msgFromNewLine ? 0 : m_header.HeaderEndX() + log_metrics::HeaderGap();
}

void CLogMsgBody::Layout(const RECT& place)
{
    if (BeginLayout())
        m_textHeight = m_text.Measure(m_context.host, LogFont::Text, {0, m_text.Length()});
    m_rect = {place.left, place.top, place.right, place.top};
    m_inline = false;

    const int width = place.Width();
    Cursor cursor;
    if (!m_context.format.msgFromNewLine && !m_segments.empty()) {
        // A first word that does not fit behind the header is not cut there: the whole text starts below it.
        const LineBreak first = BreakLine(cursor, width - BodyIndent());
        m_inline = !first.wordTooWide;
        if (m_inline) {
            CLogLine& line = m_lines.emplace_back(MakeLine(cursor, first.end, {place.left + BodyIndent(), 0}));
            CentreOnHeader(line);
            m_rect.top = line.GetRect().top;
            m_rect.bottom = line.GetRect().bottom;
        }
    }
    while (cursor.index < m_text.Length()) {
        const POINT at{place.left, std::max(m_rect.bottom, place.top)};
        m_lines.push_back(MakeLine(cursor, BreakLine(cursor, width).end, at));
        m_rect.bottom = m_lines.back().GetRect().bottom;
    }
}

// Moves on to `index`, which lies in the cursor's segment or at its end.
void CLogMsgBody::Advance(Cursor& cursor, size_t index) const
{
    cursor.index = index;
    if (const SegmentRecord& segment = m_segments[cursor.segment]; index == segment.range.end) {
        cursor.smiley += segment.kind == Kind::Smiley;
        ++cursor.segment;
    }
}

LineBreak CLogMsgBody::BreakLine(Cursor cursor, int room) const
{
    LineBreaker line(m_text, cursor.index, room);
    while (cursor.index < m_text.Length()) {
        const SegmentRecord& segment = m_segments[cursor.segment];
        const bool smiley = segment.kind == Kind::Smiley;
        const size_t next = smiley ? segment.range.end : std::min(m_text.Next(cursor.index), segment.range.end);
        const std::optional<LineBreak> end =
            smiley ? line.TakePicture(cursor.index, next, CLogSmiley::BoxSize(*m_smilies[cursor.smiley]).cx)
                   : line.TakeCharacter(cursor.index, next);
        if (end)
            return *end;
        Advance(cursor, next);
    }
    return {cursor.index};
}

CLogLine CLogMsgBody::MakeLine(Cursor& cursor, size_t end, POINT at) const
{
    CLogLine line;
    while (cursor.index < end) {
        const SegmentRecord& segment = m_segments[cursor.segment];
        const TextRange range{cursor.index, std::min(segment.range.end, end)};
        switch (segment.kind) {
        case Kind::Smiley:
            line.AddRun(std::make_unique<CLogSmiley>(m_text, range, at, *m_smilies[cursor.smiley], m_textHeight));
            break;
        case Kind::Link: line.AddRun(std::make_unique<CLogLink>(m_text, range, segment.range, at, m_textHeight)); break;
        case Kind::Text:
            line.AddRun(std::make_unique<CLogTextRun>(
                m_text, range, at, TextStyle{LogFont::Text, SkinColorIndex::MessageText, m_textHeight}));
            break;
        }
        at.x = line.GetRect().right;
        Advance(cursor, range.end);
    }
    line.MoveBottomTo(line.GetRect().bottom);
    return line;
}

void CLogMsgBody::CentreOnHeader(CLogLine& line) const
{
    const RECT row = m_header.HeaderLastBox();
    const int height = line.GetRect().Height();
    line.MoveBottomTo(row.Height() > height ? (height + row.top + row.bottom) / 2 : row.top + height);
}

void CLogMsgBody::AppendSelectedText(std::u16string& text) const
{
    std::u16string piece;
    CLogTextBlock::AppendSelectedText(piece);
    if (!piece.empty() && !text.empty())
        text += m_context.format.msgFromNewLine ? u"\r\n" : u" ";
    text += piece;
}
