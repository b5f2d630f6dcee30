/*
 * Passes the block's operations on to its lines and keeps what spans them: which line has the
 * caret and where the next search starts. Lines are found by binary search on their tops, so
 * m_lines must be in order from top to bottom. A caret move that runs off one line goes on in its
 * neighbour, and one that runs off the block clears the caret and tells the caller on which side
 * it left.
 */
#include "app/msgwnd/log/log_text_block.h"

#include <algorithm>
#include <utility>

bool CLogTextBlock::BeginLayout()
{
    ClearSelection();
    m_lines.clear();
    // The caret line is an index into the lines just dropped. m_findFrom stays, as it is an offset
    // into the text, which a new layout does not change.
    m_caretLine.reset();
    // Stores the new stamp while comparing the old one, so a second layout in the same style gives
    // false.
    return std::exchange(m_styleStamp, m_context.styleStamp) != m_context.styleStamp;
}

// The last line that starts at or above `y`, else the first.
size_t CLogTextBlock::LineAt(int y) const
{
    // With tops at 0, 16 and 32, a `y` of 20 finds the line at 32 as the first below, and the
    // result is 1.
    const auto below = std::ranges::upper_bound(m_lines, y, {}, [](const CLogLine& l) { return l.GetRect().top; });
    return below == m_lines.begin() ? 0 : below - m_lines.begin() - 1;
}

void CLogTextBlock::Draw(ILogPainter& painter) const
{
    const RECT visible = painter.GetVisibleRect();
    for (size_t i = LineAt(visible.top); i < m_lines.size() && m_lines[i].GetRect().top < visible.bottom; ++i)
        m_lines[i].Draw(painter);
}

void CLogTextBlock::Select(POINT a, POINT b)
{
    for (CLogLine& line : m_lines)
        line.Select(a, b);
}

void CLogTextBlock::ClearSelection()
{
    for (CLogLine& line : m_lines)
        line.ClearSelection();
}

void CLogTextBlock::AppendSelectedText(std::u16string& text) const
{
    for (const CLogLine& line : m_lines)
        line.AppendSelectedText(text);
}

std::optional<std::u16string> CLogTextBlock::GetLinkAt(POINT point) const
{
    return m_lines.empty() ? std::nullopt : m_lines[LineAt(point.y)].GetLinkAt(point);
}

CaretPlace CLogTextBlock::PlaceCaret(POINT at)
{
    return m_lines.empty() ? CaretPlace{} : PlaceCaretInLine(LineAt(at.y), at);
}

CaretPlace CLogTextBlock::PlaceCaretInLine(size_t line, POINT at)
{
    // The old caret goes first, so that no more than one line holds one and m_caretLine names it.
    ClearCaret();
    m_caretLine = line;
    return m_lines[line].PlaceCaret(at);
}

void CLogTextBlock::ClearCaret()
{
    if (m_caretLine)
        m_lines[*m_caretLine].ClearCaret();
    m_caretLine.reset();
}

CaretPlace CLogTextBlock::MoveCaret(TCaretMove move)
{
    if (!m_caretLine)
        return {};
    if (move == TCaretMove::EntryUp)
        return MoveCaretUp();

    const size_t line = *m_caretLine;
    // EntryDown does not ask the line at all. It counts as past the end, and since only NextChar
    // goes on to the next line, it leaves the block from any line.
    const CaretPlace place = move == TCaretMove::EntryDown ? CaretPlace::PastEnd() : m_lines[line].MoveCaret(move);
    if (place.IsPastEnd() && move == TCaretMove::NextChar && line + 1 < m_lines.size())
        return PlaceCaretInLine(line + 1, kBeforeAll);
    if (place.IsBeforeStart() && line > 0)
        return PlaceCaretInLine(line - 1, kAfterAll);
    if (!place.IsInside())
        ClearCaret();
    return place;
}

// To the start of the block, and from there out of it.
CaretPlace CLogTextBlock::MoveCaretUp()
{
    // A step back shows whether the caret was already at the start. If it was, that step has
    // cleared the caret and its result takes the caller out of the block.
    const CaretPlace back = MoveCaret(TCaretMove::PrevChar);
    return back.IsInside() ? PlaceCaret(kBeforeAll) : back;
}

std::optional<int> CLogTextBlock::Find(std::u16string_view pattern, FindOptions options)
{
    const auto at = FindText(m_text.All(), pattern, options, m_findFrom);
    // Going on one character after the match, not after its end, also finds overlapping ones: "aa"
    // in "aaa" is found at 0 and then at 1. A miss sets the start back to 0.
    m_findFrom = at ? *at + 1 : 0;
    if (!at)
        return std::nullopt;

    std::optional<int> top;
    for (CLogLine& line : m_lines) {
        // SelectChars comes before the test of `top`, so that every line gets the call and a match
        // broken over two lines is selected in both. The result is the top of the first.
        if (line.SelectChars({*at, *at + pattern.size()}) && !top)
            top = line.GetRect().top;
    }
    return top;
}
