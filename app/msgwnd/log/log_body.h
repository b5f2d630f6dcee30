#pragma once

#include <memory>
#include <vector>

#include "app/msgwnd/log/line_break.h"
#include "app/msgwnd/log/log_caption.h"
#include "app/msgwnd/log/tokenizer.h"

// The text of a message, with its links and smilies, wrapped at words.
class CLogMsgBody : public CLogTextBlock {
public:
    CLogMsgBody(const LogContext& context, const CLogMsgHeader& header, std::u16string_view text);

    size_t GetSmileyCount() const { return m_smilies.size(); }
    // Turns all but the last `limit` smilies into text. When that changed anything, the body needs a new layout.
    bool ReduceSmileyLimit(size_t limit);
    void MoveSmileyWindows(int scrollPos) const;

    // How far in the first line starts when it continues the header's row.
    int BodyIndent() const;
    // Whether the first line does share the header's last row.
    bool IsInline() const { return m_inline; }
    // How far the smilies of an inline first line push its text down.
    int GetInlineTextDrop() const { return m_inline ? m_lines.front().GetRect().Height() - m_textHeight : 0; }

    // `place` starts below the header; an inline body reaches up from there.
    void Layout(const RECT& place) override;
    void AppendSelectedText(std::u16string& text) const override;
    void AppendAllText(std::u16string& text) const override { text += m_text.All(); }

private:
    // A place in the text, with the segment that it lies in and the number of smilies before it.
    struct Cursor {
        size_t index = 0;
        size_t segment = 0;
        size_t smiley = 0;
    };

    void Advance(Cursor& cursor, size_t index) const;
    LineBreak BreakLine(Cursor cursor, int room) const;
    CLogLine MakeLine(Cursor& cursor, size_t end, POINT at) const;
    void CentreOnHeader(CLogLine& line) const;

    const CLogMsgHeader& m_header;
    std::vector<SegmentRecord> m_segments;
    std::vector<std::unique_ptr<ILogSmileyWnd>> m_smilies; // one for each smiley segment, in their order
    int m_textHeight = 0;
    bool m_inline = false;
};
