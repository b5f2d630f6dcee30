#pragma once

#include "platform/ui/bitmap.h"
#include "platform/ui/font.h"
#include "platform/ui/types.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

class QPainter;
class QWidget;

enum SysColor {
    COLOR_WINDOW,
    COLOR_WINDOWTEXT,
    COLOR_WINDOWFRAME,
    COLOR_HIGHLIGHT,
    COLOR_HIGHLIGHTTEXT,
    COLOR_BTNFACE,
    COLOR_GRAYTEXT,
};

COLORREF GetSysColor(SysColor color);

// What an area is filled with: nothing, a colour or a pattern. A pattern is tiled from the screen's corner, so it
// runs on from one window into the next. Copies are cheap, on any thread.
class Brush {
public:
    Brush() = default;
    explicit Brush(COLORREF color) : m_color(color) {}
    explicit Brush(Bitmap pattern) : m_pattern(std::move(pattern)) {}

    // False for the hollow brush.
    explicit operator bool() const { return m_color || m_pattern; }
    std::optional<COLORREF> Color() const { return m_color; }
    const Bitmap& Pattern() const { return m_pattern; }

private:
    std::optional<COLORREF> m_color;
    Bitmap m_pattern;
};

enum PenStyle { PS_SOLID, PS_DASH };

struct Pen {
    COLORREF color = 0;
    int width = 1;
    PenStyle style = PS_SOLID;
};

// Text is always one line of plain characters, from the top left of its rectangle and clipped to it, unless:
enum : unsigned {
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_NOCLIP = 0x100,
    DT_END_ELLIPSIS = 0x8000,
};

// Something to draw on: a window while it paints, or a bitmap. It starts with the system font and black text.
// Windows are buffered, so painting never flickers.
class DC {
public:
    // Draws nowhere, but keeps its settings.
    DC();
    // The bitmap must outlive the DC and is not to be copied meanwhile.
    explicit DC(Bitmap& target);
    // For the layer itself: draws on a widget that is being painted.
    DC(QWidget& widget, const RECT& dirty);
    ~DC();

    DC(const DC&) = delete;
    DC& operator=(const DC&) = delete;

    // Each setter returns what it replaces.
    Font SelectFont(Font font) { return std::exchange(m_font, std::move(font)); }
    COLORREF SetTextColor(COLORREF color) { return std::exchange(m_textColor, color); }
    const Font& GetFont() const { return m_font; }
    COLORREF GetTextColor() const { return m_textColor; }

    // The part that needs painting; the rest may be skipped.
    RECT GetClipBox() const { return m_clipBox; }
    // Where (0, 0) lies on the screen; nothing for a bitmap.
    std::optional<POINT> ScreenOrigin() const { return m_screenOrigin; }

    SIZE GetTextExtent(std::u16string_view text) const { return m_font.GetTextExtent(text); }
    // All text that the program draws passes through here.
    void DrawText(std::u16string_view text, const RECT& rect, unsigned format = 0);
    void TextOut(POINT at, std::u16string_view text) { DrawText(text, RECT::At(at, {}), DT_NOCLIP); }

    void FillRect(const RECT& rect, const Brush& brush);
    void FillRect(const RECT& rect, COLORREF color) { FillRect(rect, Brush{color}); }
    void GradientFill(const RECT& rect, COLORREF top, COLORREF bottom);
    // Sets a rectangle off as raised.
    void DrawEdge(const RECT& rect);

    // The end point is left out.
    void Line(POINT from, POINT to, const Pen& pen);

    // Outlines are solid and lie inside the rectangle.
    void Rectangle(const RECT& rect, const Pen& pen, const Brush& fill = {});
    void RoundRect(const RECT& rect, SIZE cornerEllipse, const Pen& pen, const Brush& fill = {});
    void Ellipse(const RECT& rect, const Pen& pen, const Brush& fill = {});

    // Blends the bitmap, or a part of it, stretched over the target; alpha fades the whole of it.
    void AlphaBlend(const RECT& target, const Bitmap& bitmap, uint8_t alpha = 255);
    void AlphaBlend(const RECT& target, const Bitmap& bitmap, const RECT& source, uint8_t alpha = 255);

private:
    std::unique_ptr<QPainter> m_painter;
    RECT m_clipBox;
    std::optional<POINT> m_screenOrigin;
    Font m_font;
    COLORREF m_textColor = 0;
};

// A control asks its parent how to look: in the DC's text colour, on the brush.
struct CTLCOLOR {
    DC& dc;
    HWND control;
    Brush brush;
};
