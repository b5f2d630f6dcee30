#include "app/msgwnd/log/log_caption.h"

#include <algorithm>

#include "app/msgwnd/log/line_break.h"
#include "app/msgwnd/log/log_metrics.h"

namespace {

constexpr std::u16string_view kColon = u" :";

} // namespace

CLogCaption::CLogCaption(const LogContext& context, int icon, SkinColorIndex color)
    : CLogTextBlock(context), m_color(color), m_icon(icon)
{
}

RECT CLogCaption::GetIconBox() const
{
    return RECT::At(m_rect.TopLeft(), {IconWidth(), IconHeight()});
}

int CLogCaption::GetTextLeft() const
{
    return GetIconBox().right + log_metrics::HeaderGap();
}

int CLogCaption::GetFirstRowTop(int height) const
{
    return m_rect.top + std::max(IconHeight() - height, 0) / 2;
}

// Title and detail are kept as one text, so that a search can match across the two.
void CLogCaption::Measure()
{
    const Content content = GetContent();
    m_text = CLogText(std::u16string(content.title).append(content.detail));
    m_titleLength = content.title.size();

    const auto measure = [this](LogFont font, TextRange range) {
        return range.IsEmpty() ? 0 : m_text.Measure(m_context.host, font, range);
    };
    m_titleHeight = measure(LogFont::Header, {0, m_titleLength});
    m_detailHeight = measure(LogFont::Time, {m_titleLength, m_text.Length()});
}

void CLogCaption::Layout(const RECT& place)
{
    if (BeginLayout())
        Measure();
    m_rect = {place.left, place.top, place.right, place.top + IconHeight()};

    SetText({0, m_titleLength}, {GetTextLeft(), GetFirstRowTop(m_titleHeight)},
            {LogFont::Header, m_color, m_titleHeight});

    POINT at{GetTextLeft() + GetContent().gap, GetFirstRowTop(m_detailHeight)};
    if (!m_lines.empty()) {
        const RECT& row = m_lines.back().GetRect();
        at.x = row.right + GetContent().gap;
        if (m_detailHeight <= m_titleHeight)
            at.y = row.bottom - m_detailHeight;
        else if (m_lines.size() > 1)
            at.y = row.top;
    }
    SetText({m_titleLength, m_text.Length()}, at, {LogFont::Time, m_color, m_detailHeight});

    if (!m_lines.empty())
        m_rect.bottom = std::max(m_rect.bottom, m_lines.back().GetRect().bottom);
}

// Continues the last row at `at`, and starts as many further rows as the text needs. Rows end at words, as a message's
// lines do; the start of the text is a place to end the row that it continues, and a row may reach the right edge.
void CLogCaption::SetText(TextRange range, POINT at, TextStyle style)
{
    bool newRow = m_lines.empty();
    while (!range.IsEmpty()) {
        const LineBreak row = BreakPlainLine(m_text, range, m_rect.right + 1 - at.x);
        const size_t end = row.wordTooWide && !newRow ? range.start : row.end;
        if (newRow)
            m_lines.emplace_back();
        if (end > range.start)
            m_lines.back().AddRun(std::make_unique<CLogTextRun>(m_text, TextRange{range.start, end}, at, style));

        range.start = end;
        at = {GetTextLeft(), m_lines.back().GetRect().bottom};
        newRow = true;
    }
}

void CLogCaption::Draw(ILogPainter& painter) const
{
    painter.DrawIcon(m_icon, GetIconBox(), m_iconSelected);
    CLogTextBlock::Draw(painter);
}

void CLogCaption::Select(POINT a, POINT b)
{
    const RECT icon = GetIconBox();
    const int middle = (icon.left + icon.right) / 2;
    const auto span = RowSpan::Between(a, b, icon);
    // A selection that starts on the icon's own row has to reach the text as well.
    const bool fromAbove = std::min(a.y, b.y) <= icon.top;
    m_iconSelected = span && span->from <= middle && span->to >= (fromAbove ? middle : GetTextLeft());
    CLogTextBlock::Select(a, b);
}

void CLogCaption::ClearSelection()
{
    m_iconSelected = false;
    CLogTextBlock::ClearSelection();
}

void CLogCaption::AppendSelectedText(std::u16string& text) const
{
    if (m_iconSelected)
        text += text.empty() ? u" " : u"\r\n\r\n";
    CLogTextBlock::AppendSelectedText(text);
}

CLogMsgHeader::CLogMsgHeader(const LogContext& context, int icon, std::u16string name, std::u16string time,
                             bool outgoing)
    : CLogCaption(context, icon, outgoing ? SkinColorIndex::OutgoingTimestamp : SkinColorIndex::IncomingTimestamp),
      m_name(std::move(name)), m_time(std::move(time))
{
}

CLogCaption::Content CLogMsgHeader::GetContent() const
{
    Content content;
    if (m_context.format.showNames) {
        content.title = m_name;
        content.gap = log_metrics::HeaderGap();
    }
    if (m_context.format.showTime)
        content.detail = m_time;
    return content;
}

void CLogMsgHeader::Measure()
{
    CLogCaption::Measure();
    const LogTextExtents colon = m_context.host.Measure(GetColonFont(), kColon);
    m_colonSize = {colon.widths.back(), colon.height};
}

void CLogMsgHeader::Layout(const RECT& place)
{
    CLogCaption::Layout(place);
    m_colon.reset();
    if (m_context.format.msgFromNewLine || m_lines.empty())
        return;

    const RECT& last = m_lines.back().GetLastRun().GetRect();
    const POINT at = last.right + m_colonSize.cx <= m_rect.right ? POINT{last.right, last.bottom - m_colonSize.cy}
                                                                 : POINT{GetTextLeft(), last.bottom};
    m_colon = RECT::At(at, m_colonSize);
    m_rect.bottom = std::max(m_rect.bottom, m_colon->bottom);
}

RECT CLogMsgHeader::HeaderLastBox() const
{
    if (m_colon)
        return *m_colon;
    return m_lines.empty() ? GetIconBox() : m_lines.back().GetLastRun().GetRect();
}

int CLogMsgHeader::HeaderEndX() const
{
    return HeaderLastBox().right;
}

void CLogMsgHeader::Draw(ILogPainter& painter) const
{
    CLogCaption::Draw(painter);
    if (!m_colon)
        return;
    if (m_colonSelected)
        painter.Fill(*m_colon, SkinColorIndex::Highlighting);
    painter.DrawText(m_colon->TopLeft(), kColon, GetColonFont(),
                     m_colonSelected ? SkinColorIndex::HighlightText : m_color);
}

void CLogMsgHeader::Select(POINT a, POINT b)
{
    CLogCaption::Select(a, b);
    const auto span = m_colon ? RowSpan::Between(a, b, *m_colon) : std::nullopt;
    m_colonSelected = span && span->from <= m_colon->left && span->to >= m_colon->right;
}

void CLogMsgHeader::ClearSelection()
{
    m_colonSelected = false;
    CLogCaption::ClearSelection();
}

void CLogMsgHeader::AppendSelectedText(std::u16string& text) const
{
    CLogCaption::AppendSelectedText(text);
    if (m_colonSelected)
        text += kColon;
}

void CLogMsgHeader::AppendAllText(std::u16string& text) const
{
    const LogFormat& format = m_context.format;
    text += u' ';
    if (format.showNames)
        text += m_name;
    if (format.showTime)
        text.append(format.showNames ? u" " : u"").append(m_time);

    if (format.msgFromNewLine)
        text += u"\r\n";
    else if (format.showNames || format.showTime)
        text += u": ";
}

CLogServiceEntry::CLogServiceEntry(const LogContext& context, int icon, std::u16string title, std::u16string text)
    : CLogCaption(context, icon, SkinColorIndex::CustomStatusText), m_title(std::move(title)), m_detail(std::move(text))
{
}

void CLogServiceEntry::AppendAllText(std::u16string& text) const
{
    text.append(u" ").append(m_title).append(m_detail).append(u"\r\n");
}
