#include "app/msgwnd/log/line_break.h"

#include <algorithm>

#include "platform/unicode.h"

std::optional<LineBreak> LineBreaker::TakeCharacter(size_t at, size_t end)
{
    m_used += m_text.Width({at, end});
    if (m_text[end - 1] == u'\n')
        return LineBreak{end};
    if (platform::IsSpace(m_text[at])) {
        m_wordStart = end;
        return std::nullopt;
    }
    return Overflow(at, end, false);
}

std::optional<LineBreak> LineBreaker::TakePicture(size_t at, size_t end, int width)
{
    m_used += width;
    return Overflow(at, end, true);
}

std::optional<LineBreak> LineBreaker::Overflow(size_t at, size_t end, bool picture) const
{
    if (m_used < m_room)
        return std::nullopt;
    if (m_wordStart > m_start)
        return LineBreak{m_wordStart};
    // A picture moves on alone, and the text of its word before it is not taken for a word cut short.
    return at > m_start ? LineBreak{at, !picture} : LineBreak{end, true};
}

LineBreak BreakPlainLine(const CLogText& text, TextRange range, int room)
{
    LineBreaker line(text, range.start, room);
    for (size_t at = range.start; at < range.end;) {
        const size_t next = std::min(text.Next(at), range.end);
        if (const auto end = line.TakeCharacter(at, next))
            return *end;
        at = next;
    }
    return {range.end};
}
