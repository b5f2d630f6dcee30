#pragma once

#include <optional>

#include "app/msgwnd/log/log_element.h"
#include "app/msgwnd/log/log_text.h"

// A piece of a block's text that stands unbroken in one line.
class CLogRun : public CLogElement {
public:
    void MoveBottomTo(int y);

    // Selects those of the characters that fall in this run, and tells whether any did.
    virtual bool SelectChars(TextRange range) = 0;
    virtual void MoveSmileyWindow(int /*scrollPos*/) const {}

    void ClearSelection() override { m_selection = {}; }
    void AppendSelectedText(std::u16string& text) const override;
    void ClearCaret() override { m_caret.reset(); }

protected:
    CLogRun(const CLogText& text, TextRange range, const RECT& rect);

    const CLogText& m_text;
    TextRange m_range;
    TextRange m_selection;
    std::optional<size_t> m_caret; // the text index that it stands before
};

struct TextStyle {
    LogFont font;
    SkinColorIndex color;
    int height;
};

class CLogTextRun : public CLogRun {
public:
    CLogTextRun(const CLogText& text, TextRange range, POINT topLeft, TextStyle style);

    void Draw(ILogPainter& painter) const override;
    void Select(POINT a, POINT b) override;
    bool SelectChars(TextRange range) override;
    CaretPlace PlaceCaret(POINT at) override;
    CaretPlace MoveCaret(TCaretMove move) override;

protected:
    virtual void DrawPart(ILogPainter& painter, TextRange part, SkinColorIndex color) const;
    RECT BoxOf(TextRange part) const;

private:
    int XOf(size_t index) const { return m_rect.left + m_text.Width({m_range.start, index}); }
    size_t SkipCharsLeftOf(int x, size_t end) const;
    size_t LastCaretStop() const;

    LogFont m_font;
    SkinColorIndex m_color;
};

// A link, or one of the pieces into which line ends have cut it.
class CLogLink : public CLogTextRun {
public:
    CLogLink(const CLogText& text, TextRange range, TextRange link, POINT topLeft, int height);

    std::optional<std::u16string> GetLinkAt(POINT point) const override;

private:
    void DrawPart(ILogPainter& painter, TextRange part, SkinColorIndex color) const override;

    TextRange m_link;
};

// The box that is kept free for a smiley's window.
class CLogSmiley : public CLogRun {
public:
    CLogSmiley(const CLogText& text, TextRange code, POINT topLeft, ILogSmileyWnd& window, int textHeight);

    static SIZE BoxSize(const ILogSmileyWnd& window);

    void Draw(ILogPainter& painter) const override;
    void Select(POINT a, POINT b) override;
    bool SelectChars(TextRange range) override;
    void MoveSmileyWindow(int scrollPos) const override;
    CaretPlace PlaceCaret(POINT at) override;
    CaretPlace MoveCaret(TCaretMove move) override;

private:
    int Centre() const { return (m_rect.left + m_rect.right) / 2; }

    ILogSmileyWnd& m_window;
    int m_textHeight;
};
