#pragma once

#include <optional>
#include <string>

#include "app/msgwnd/log/log_text_block.h"

// An icon, then a title in the header font and a detail in the time font. Both wrap at words.
class CLogCaption : public CLogTextBlock {
public:
    void SetIcon(int icon) { m_icon = icon; }

    void Layout(const RECT& place) override;
    void Draw(ILogPainter& painter) const override;
    void Select(POINT a, POINT b) override;
    void ClearSelection() override;
    void AppendSelectedText(std::u16string& text) const override;

protected:
    struct Content {
        std::u16string_view title;
        std::u16string_view detail;
        int gap = 0; // between the two
    };

    CLogCaption(const LogContext& context, int icon, SkinColorIndex color);

    virtual Content GetContent() const = 0;
    // Called when the fonts or the format have changed.
    virtual void Measure();

    RECT GetIconBox() const;
    int GetTextLeft() const;

    const SkinColorIndex m_color;
    int m_titleHeight = 0;
    int m_detailHeight = 0;

private:
    void SetText(TextRange range, POINT at, TextStyle style);
    int GetFirstRowTop(int height) const;

    int m_icon;
    size_t m_titleLength = 0;
    bool m_iconSelected = false;
};

// The state icon of a message, its sender and its time, and the colon that leads over to a text on the same row.
class CLogMsgHeader : public CLogCaption {
public:
    CLogMsgHeader(const LogContext& context, int icon, std::u16string name, std::u16string time, bool outgoing);

    // Where the header's last row ends, and the box that a text on that row lines up with.
    int HeaderEndX() const;
    RECT HeaderLastBox() const;

    void Layout(const RECT& place) override;
    void Draw(ILogPainter& painter) const override;
    void Select(POINT a, POINT b) override;
    void ClearSelection() override;
    void AppendSelectedText(std::u16string& text) const override;
    void AppendAllText(std::u16string& text) const override;

private:
    Content GetContent() const override;
    void Measure() override;
    LogFont GetColonFont() const { return m_titleHeight < m_detailHeight ? LogFont::Time : LogFont::Header; }

    std::u16string m_name;
    std::u16string m_time;
    SIZE m_colonSize{};
    std::optional<RECT> m_colon;
    bool m_colonSelected = false;
};

// A notice in the log that nobody typed, such as a contact's custom status.
class CLogServiceEntry : public CLogCaption {
public:
    CLogServiceEntry(const LogContext& context, int icon, std::u16string title, std::u16string text);

    void AppendAllText(std::u16string& text) const override;

private:
    Content GetContent() const override { return {m_title, m_detail}; }

    std::u16string m_title;
    std::u16string m_detail;
};
