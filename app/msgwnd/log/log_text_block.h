#pragma once

#include <optional>
#include <vector>

#include "app/msgwnd/log/log_line.h"

// A block that sets one text in lines: what headers, service entries and message bodies have in common.
class CLogTextBlock : public CLogBlock {
public:
    // The runs refer to the block's text, so the block stays where it is.
    CLogTextBlock(CLogTextBlock&&) = delete;

    const std::vector<CLogLine>& GetLines() const { return m_lines; }
    bool HasCaret() const { return m_caretLine.has_value(); }
    bool HasCaretInLine(size_t line) const { return m_caretLine == line; }
    bool IsFindUnderWay() const { return m_findFrom > 0; }

    void Draw(ILogPainter& painter) const override;
    void Select(POINT a, POINT b) override;
    void ClearSelection() override;
    void AppendSelectedText(std::u16string& text) const override;
    std::optional<std::u16string> GetLinkAt(POINT point) const override;
    CaretPlace PlaceCaret(POINT at) override;
    void ClearCaret() override;
    CaretPlace MoveCaret(TCaretMove move) override;
    std::optional<int> Find(std::u16string_view pattern, FindOptions options) override;
    void ResetFind() override { m_findFrom = 0; }

protected:
    explicit CLogTextBlock(const LogContext& context) : m_context(context) {}

    // Drops the lines, and tells whether the text has to be measured again.
    bool BeginLayout();

    const LogContext& m_context;
    CLogText m_text;
    std::vector<CLogLine> m_lines;

private:
    size_t LineAt(int y) const;
    CaretPlace PlaceCaretInLine(size_t line, POINT at);
    CaretPlace MoveCaretUp();

    unsigned m_styleStamp = 0;
    std::optional<size_t> m_caretLine;
    size_t m_findFrom = 0;
};
