#include "app/msgwnd/log/log_doc.h"

#include <algorithm>
#include <ranges>

#include "app/msgwnd/log/log_message.h"
#include "app/msgwnd/log/log_metrics.h"

namespace {

constexpr POINT kCaretOfEmptyLog{1, 1};

} // namespace

CMsgLogDoc::CMsgLogDoc(ILogHost& host, LogFormat format) : m_context{host, format} {}

void CMsgLogDoc::SetFormat(LogFormat format)
{
    m_context.format = format;
    ++m_context.styleStamp;
}

void CMsgLogDoc::AddRecord(const MessageLine& line)
{
    const size_t index = m_entries.size();
    switch (line.kind) {
    case LineKind::Incoming:
    case LineKind::Outgoing: AddMessage(line); break;
    case LineKind::Service:
        m_entries.push_back(std::make_unique<CLogServiceEntry>(m_context, line.stateIcon, std::u16string(line.name),
                                                               std::u16string(line.timeText)));
        break;
    case LineKind::Separator: m_entries.push_back(std::make_unique<CLogSeparator>()); break;
    }

    const bool broughtSmilies = !m_withSmilies.empty() && m_withSmilies.back().index == index;
    LayoutFrom(broughtSmilies ? std::min(KeepNewestSmilies(m_context.host.GetSmileyLimit()), index) : index);
}

void CMsgLogDoc::AddMessage(const MessageLine& line)
{
    auto message = std::make_unique<CLogMessage>(m_context, line);
    if (message->GetBody().GetSmileyCount() > 0)
        m_withSmilies.push_back({m_entries.size(), message.get()});
    m_entries.push_back(std::move(message));
}

// Gives the oldest entry that lost a smiley, or the number of entries when none did.
size_t CMsgLogDoc::KeepNewestSmilies(size_t budget)
{
    size_t oldestChanged = m_entries.size();
    for (const auto& [index, message] : std::views::reverse(m_withSmilies)) {
        if (message->GetBody().ReduceSmileyLimit(budget))
            oldestChanged = index;
        budget -= message->GetBody().GetSmileyCount();
    }
    std::erase_if(m_withSmilies, [](const MessageEntry& e) { return e.message->GetBody().GetSmileyCount() == 0; });
    return oldestChanged;
}

void CMsgLogDoc::DropSmilies()
{
    LayoutFrom(KeepNewestSmilies(0));
}

void CMsgLogDoc::SetMessageState(uint32_t messageId, int state)
{
    for (const auto& entry : std::views::reverse(m_entries)) {
        auto* message = dynamic_cast<CLogMessage*>(entry.get());
        if (message && message->WasSentWithId(messageId)) {
            message->GetHeader().SetIcon(state);
            return;
        }
    }
}

void CMsgLogDoc::Clear()
{
    m_withSmilies.clear();
    m_entries.clear();
    m_selectedBegin = m_selectedEnd = 0;
    m_findEntry.reset();
    m_caretEntry.reset();
    m_rect.bottom = m_rect.top;
}

void CMsgLogDoc::MoveSmileyWindows(int scrollPos) const
{
    for (const MessageEntry& entry : m_withSmilies)
        entry.message->GetBody().MoveSmileyWindows(scrollPos);
}

void CMsgLogDoc::Layout(const RECT& place)
{
    m_rect = {place.left, place.top, place.right, place.top};
    LayoutFrom(0);
}

void CMsgLogDoc::LayoutFrom(size_t first)
{
    for (size_t i = first; i < m_entries.size(); ++i) {
        const int top = i == 0 ? m_rect.top : m_entries[i - 1]->GetRect().bottom + log_metrics::EntryGap();
        m_entries[i]->Layout({m_rect.left, top, m_rect.right, top});
        m_rect.bottom = m_entries[i]->GetRect().bottom;
    }
    if (m_caretEntry >= first)
        PassCaret(*m_caretEntry, 1, kBeforeAll);
}

// The last entry that starts at or above `y`, else the first.
size_t CMsgLogDoc::EntryAt(int y) const
{
    const auto below = std::ranges::upper_bound(m_entries, y, {}, [](const auto& e) { return e->GetRect().top; });
    return below == m_entries.begin() ? 0 : below - m_entries.begin() - 1;
}

void CMsgLogDoc::Draw(ILogPainter& painter) const
{
    const RECT visible = painter.GetVisibleRect();
    for (size_t i = EntryAt(visible.top); i < m_entries.size() && m_entries[i]->GetRect().top < visible.bottom; ++i)
        m_entries[i]->Draw(painter);
}

void CMsgLogDoc::Select(POINT a, POINT b)
{
    ClearSelection();
    if (a == b || m_entries.empty())
        return;
    m_selectedBegin = EntryAt(std::min(a.y, b.y));
    m_selectedEnd = EntryAt(std::max(a.y, b.y)) + 1;
    for (size_t i = m_selectedBegin; i < m_selectedEnd; ++i)
        m_entries[i]->Select(a, b);
}

void CMsgLogDoc::ClearSelection()
{
    for (size_t i = m_selectedBegin; i < m_selectedEnd; ++i)
        m_entries[i]->ClearSelection();
    m_selectedBegin = m_selectedEnd = 0;
}

void CMsgLogDoc::AppendSelectedText(std::u16string& text) const
{
    for (size_t i = m_selectedBegin; i < m_selectedEnd; ++i)
        m_entries[i]->AppendSelectedText(text);
}

void CMsgLogDoc::AppendAllText(std::u16string& text) const
{
    for (const auto& entry : m_entries) {
        if (entry != m_entries.front())
            text += u"\r\n\r\n";
        entry->AppendAllText(text);
    }
}

std::optional<std::u16string> CMsgLogDoc::GetLinkAt(POINT point) const
{
    return m_entries.empty() ? std::nullopt : m_entries[EntryAt(point.y)]->GetLinkAt(point);
}

bool CMsgLogDoc::OpenLinkAt(POINT point) const
{
    const auto link = GetLinkAt(point);
    if (link)
        m_context.host.OpenLink(*link);
    return link.has_value();
}

// Offers the caret to the entries from `entry` on, in the direction of `step`, until one takes it.
CaretPlace CMsgLogDoc::PassCaret(size_t entry, int step, POINT at)
{
    ClearCaret();
    for (; entry < m_entries.size(); entry += step) {
        if (const CaretPlace place = m_entries[entry]->PlaceCaret(at); place.IsInside()) {
            m_caretEntry = entry;
            return place;
        }
    }
    return step > 0 ? CaretPlace::PastEnd() : CaretPlace::BeforeStart();
}

CaretPlace CMsgLogDoc::PlaceCaret(POINT at)
{
    CaretPlace place;
    if (at.y >= m_rect.top)
        place = PassCaret(EntryAt(at.y), -1, at);
    if (!place.IsInside())
        place = PassCaret(0, 1, kBeforeAll);
    return place.IsInside() ? place : CaretPlace::At(kCaretOfEmptyLog);
}

void CMsgLogDoc::ClearCaret()
{
    if (m_caretEntry)
        m_entries[*m_caretEntry]->ClearCaret();
    m_caretEntry.reset();
}

CaretPlace CMsgLogDoc::MoveCaret(TCaretMove move)
{
    // The log may have been empty when it got the focus.
    if (!m_caretEntry) {
        const CaretPlace end = PlaceCaret(kAfterAll);
        if (move == TCaretMove::Current)
            return end;
    }
    if (!m_caretEntry) {
        const bool forwards =
            move == TCaretMove::NextChar || move == TCaretMove::LineEnd || move == TCaretMove::EntryDown;
        return forwards ? CaretPlace::PastEnd() : CaretPlace::BeforeStart();
    }

    const size_t entry = *m_caretEntry;
    const CaretPlace place = m_entries[entry]->MoveCaret(move);
    if (place.IsBeforeStart())
        return PassCaret(entry - 1, -1, move == TCaretMove::EntryUp ? kBeforeAll : kAfterAll);
    if (place.IsPastEnd())
        return PassCaret(entry + 1, 1, kBeforeAll);
    return place;
}

std::optional<int> CMsgLogDoc::Find(std::u16string_view pattern, FindOptions options)
{
    ClearSelection();
    // The entry of the last match comes twice: first for what follows that match, last for what precedes it.
    const size_t count = m_entries.size() + (m_findEntry ? 1 : 0);
    for (size_t step = 0; step < count; ++step) {
        const size_t entry = (m_findEntry.value_or(0) + step) % m_entries.size();
        if (const auto top = m_entries[entry]->Find(pattern, options)) {
            m_findEntry = m_selectedBegin = entry;
            m_selectedEnd = entry + 1;
            return top;
        }
    }
    return std::nullopt;
}

void CMsgLogDoc::ResetFind()
{
    // An entry that has run out of matches has reset itself, so only this one can be in the middle of a search.
    if (m_findEntry)
        m_entries[*m_findEntry]->ResetFind();
    m_findEntry.reset();
}

std::u16string QuoteText(std::u16string_view text)
{
    // A selection that starts at the end of a line begins with that line's break, which opens no line of the quote.
    constexpr size_t kLeadingBreak = 2;

    std::u16string quote = u"> ";
    for (size_t i = 0; i < text.size(); ++i) {
        quote += text[i];
        if (text[i] == u'\n' && i >= kLeadingBreak && i + 1 < text.size())
            quote += u"> ";
    }
    return quote;
}
