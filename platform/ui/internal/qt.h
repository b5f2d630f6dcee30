#pragma once

#include "platform/ui/drawing.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// Between the layer's types and Qt's.

struct Bitmap::Impl {
    QImage image;
    SIZE size; // In logical pixels.
};

struct Font::Impl {
    // A cell height of 0 takes the font's own.
    Impl(const QFont& qtFont, int cellHeight);

    qreal Advance(char16_t unit);
    // Of one character that takes several units: an emoji, or a letter with its marks.
    qreal Advance(std::u16string_view cluster);
    // The one of the two fonts that a text is drawn with.
    const QFont& FontFor(std::u16string_view text) const;

    QFont font;
    QFontMetricsF metrics;
    // For text whose letters join, and for emoji that are made of several.
    QFont shapedFont;
    QFontMetricsF shapedMetrics;
    int height;
    int baseline;
    std::unordered_map<char16_t, qreal> advances;
    std::unordered_map<QString, qreal> clusterAdvances;
};

namespace platform::ui {

inline QString ToQt(std::u16string_view text)
{
    return QStringView{text}.toString();
}

inline QRect ToQt(const RECT& rect)
{
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}

inline QPoint ToQt(POINT point)
{
    return {point.x, point.y};
}

inline QColor ToQColor(COLORREF color)
{
    return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

inline RECT FromQt(const QRect& rect)
{
    return RECT::At({rect.x(), rect.y()}, {rect.width(), rect.height()});
}

inline POINT FromQt(QPoint point)
{
    return {point.x(), point.y()};
}

// The text as it is measured and drawn: CR and LF left out, and a blank for every other control character.
QString Printable(std::u16string_view text);

// Lets go of the fonts that are kept for the run; Qt must still be there.
void ReleaseFonts();

// The display's pixel ratio, kept where any thread can read it.
void SetBitmapPixelRatio(qreal ratio);

// Is told each text that is drawn on the screen, and where. This is how tests read it.
using TextObserver = std::function<void(std::u16string_view text, const RECT& onScreen)>;
void SetTextObserver(TextObserver observer);

} // namespace platform::ui
