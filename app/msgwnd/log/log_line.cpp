#include "app/msgwnd/log/log_line.h"

#include <algorithm>

void CLogLine::AddRun(std::unique_ptr<CLogRun> run)
{
    const RECT& box = run->GetRect();
    if (m_runs.empty())
        m_rect = box;
    else
        m_rect = {m_rect.left, std::min(m_rect.top, box.top), box.right, std::max(m_rect.bottom, box.bottom)};
    m_runs.push_back(std::move(run));
}

void CLogLine::MoveBottomTo(int y)
{
    m_rect.top += y - m_rect.bottom;
    m_rect.bottom = y;
    for (const auto& run : m_runs)
        run->MoveBottomTo(y);
}

bool CLogLine::SelectChars(TextRange range)
{
    bool any = false;
    for (const auto& run : m_runs)
        any |= run->SelectChars(range);
    return any;
}

void CLogLine::MoveSmileyWindows(int scrollPos) const
{
    for (const auto& run : m_runs)
        run->MoveSmileyWindow(scrollPos);
}

void CLogLine::Draw(ILogPainter& painter) const
{
    for (const auto& run : m_runs)
        run->Draw(painter);
}

void CLogLine::Select(POINT a, POINT b)
{
    for (const auto& run : m_runs)
        run->Select(SnapToRow(a, m_rect, run->GetRect()), SnapToRow(b, m_rect, run->GetRect()));
}

void CLogLine::ClearSelection()
{
    for (const auto& run : m_runs)
        run->ClearSelection();
}

void CLogLine::AppendSelectedText(std::u16string& text) const
{
    for (const auto& run : m_runs)
        run->AppendSelectedText(text);
}

std::optional<std::u16string> CLogLine::GetLinkAt(POINT point) const
{
    if (point.y < m_rect.top || point.y >= m_rect.bottom)
        return std::nullopt;
    for (const auto& run : m_runs) {
        if (auto link = run->GetLinkAt(point))
            return link;
    }
    return std::nullopt;
}

CaretPlace CLogLine::PlaceCaret(POINT at)
{
    if (at.y >= m_rect.bottom)
        at = kAfterAll;
    size_t run = m_runs.size() - 1;
    while (run > 0 && m_runs[run]->GetRect().left > at.x)
        --run;
    return PlaceCaretInRun(run, at);
}

CaretPlace CLogLine::PlaceCaretInRun(size_t run, POINT at)
{
    ClearCaret();
    m_caretRun = run;
    return m_runs[run]->PlaceCaret(at);
}

void CLogLine::ClearCaret()
{
    if (m_caretRun)
        m_runs[*m_caretRun]->ClearCaret();
    m_caretRun.reset();
}

CaretPlace CLogLine::MoveCaret(TCaretMove move)
{
    if (!m_caretRun)
        return {};
    if (move == TCaretMove::LineStart)
        return PlaceCaret(kBeforeAll);
    if (move == TCaretMove::LineEnd)
        return PlaceCaret(kAfterAll);

    const size_t run = *m_caretRun;
    const CaretPlace place = m_runs[run]->MoveCaret(move);
    if (place.IsPastEnd() && run + 1 < m_runs.size())
        return StepIntoRun(run + 1, move);
    if (place.IsBeforeStart() && run > 0)
        return StepIntoRun(run - 1, move);
    if (!place.IsInside())
        ClearCaret();
    return place;
}

// Where two runs touch, their boundary is a single stop, and the caret has already stood on it.
CaretPlace CLogLine::StepIntoRun(size_t run, TCaretMove move)
{
    const bool forwards = move == TCaretMove::NextChar;
    const size_t right = forwards ? run : run + 1;
    const CaretPlace boundary = PlaceCaretInRun(run, forwards ? kBeforeAll : kAfterAll);
    return m_runs[right - 1]->GetRect().right == m_runs[right]->GetRect().left ? MoveCaret(move) : boundary;
}
