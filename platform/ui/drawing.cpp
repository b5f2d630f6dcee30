/*
 * Draws text, fills, outlines and bitmaps with a QPainter, on a widget that is being painted or
 * into a bitmap. A DC without a painter accepts the same calls and draws nothing. Plain fills,
 * gradients and rectangle frames end in FillInBands, while rounded shapes share DrawOutlined.
 * Antialiasing, smoothing, opacity and clipping are put back after use, because the next call on
 * the same painter counts on the plain state.
 */
#include "platform/ui/drawing.h"

#include "platform/ui/internal/qt.h"
#include "platform/ui/internal/theme.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

using namespace platform::ui;

namespace {

TextObserver g_textObserver;

QBrush ToQBrush(const Brush& brush)
{
    if (const auto color = brush.Color())
        return ToQColor(*color);
    if (const Bitmap::Impl* pattern = brush.Pattern().Native())
        return QBrush{pattern->image};
    return Qt::NoBrush;
}

// Qt shares a tall fill among a pool of threads, which on a screen as small as ours costs more than it saves.
void FillInBands(QPainter& painter, const RECT& rect, const RECT& clip, const QBrush& brush)
{
    constexpr int kBandHeight = 32;
    // Rows outside the clip are skipped. A rectangle from 0 to 100 with a clip from 10 to 80 is
    // filled in bands 10 to 42, 42 to 74 and 74 to 80.
    const int bottom = std::min(rect.bottom, clip.bottom);
    for (int top = std::max(rect.top, clip.top); top < bottom; top += kBandHeight)
        painter.fillRect(ToQt(RECT{rect.left, top, rect.right, std::min(top + kBandHeight, bottom)}), brush);
}

// Draws a shape whose outline lies just inside the rectangle.
template <class Draw>
void DrawOutlined(QPainter* painter, const RECT& rect, const Pen& pen, const Brush& fill, Draw draw)
{
    if (!painter || rect.IsEmpty())
        return;
    // A stroke lies half on each side of its path. A pen 3 wide on 0 to 10 gets a path from 1.5 to
    // 8.5 and so covers 0 to 3 and 7 to 10.
    const qreal inset = pen.width / 2.0;
    painter->setPen(QPen{ToQColor(pen.color), qreal(pen.width)});
    painter->setBrush(ToQBrush(fill));
    painter->setRenderHint(QPainter::Antialiasing);
    draw(QRectF{ToQt(rect)}.adjusted(inset, inset, -inset, -inset));
    painter->setRenderHint(QPainter::Antialiasing, false);
}

} // namespace

void platform::ui::SetTextObserver(TextObserver observer)
{
    g_textObserver = std::move(observer);
}

COLORREF GetSysColor(SysColor color)
{
    switch (color) {
    case COLOR_WINDOW:
    case COLOR_HIGHLIGHTTEXT: return kPaper;
    case COLOR_WINDOWTEXT: return kInk;
    case COLOR_WINDOWFRAME: return kOutline;
    case COLOR_HIGHLIGHT: return kAccent;
    case COLOR_BTNFACE: return kFace;
    case COLOR_GRAYTEXT: return kFaintInk;
    }
    return kInk;
}

DC::DC() = default;

DC::DC(Bitmap& target) : m_clipBox(RECT::At({}, target.Size()))
{
    if (!target)
        return;
    // Copies of the bitmap keep the picture that they have.
    target.m_impl = std::make_shared<Bitmap::Impl>(*target.m_impl);
    // Opened only now, so that it paints into the fresh copy and not into the shared picture.
    m_painter = std::make_unique<QPainter>(&target.m_impl->image);
}

DC::DC(QWidget& widget, const RECT& dirty)
    : m_painter(std::make_unique<QPainter>(&widget)), m_clipBox(dirty),
      m_screenOrigin(FromQt(widget.mapTo(widget.window(), QPoint{})))
{
    // Moves the pattern's start from the widget's corner to that of its top-level window: for a
    // widget at (30, 40) the brush origin is (-30, -40).
    m_painter->setBrushOrigin(-ToQt(*m_screenOrigin));
}

DC::~DC() = default;

void DC::DrawText(std::u16string_view text, const RECT& rect, unsigned format)
{
    if (!m_painter || text.empty())
        return;
    const Font::Impl& font = m_font.Native();
    QString shown = Printable(text);
    SIZE size = m_font.GetTextExtent(text);
    if (format & DT_END_ELLIPSIS && size.cx > rect.Width()) {
        shown = font.metrics.elidedText(shown, Qt::ElideRight, rect.Width());
        // Measured again, so that centring and right alignment go by the shortened text.
        size.cx = qRound(font.metrics.horizontalAdvance(shown));
    }

    POINT at = rect.TopLeft();
    if (format & DT_CENTER)
        at.x += (rect.Width() - size.cx) / 2;
    else if (format & DT_RIGHT)
        at.x = rect.right - size.cx;
    if (format & DT_VCENTER)
        at.y += (rect.Height() - size.cy) / 2;
    const RECT box = RECT::At(at, size);
    // The observer gets the full text even if it was shortened, with its box in screen
    // coordinates; text on a bitmap is not reported.
    if (g_textObserver && m_screenOrigin)
        g_textObserver(text, box.Offset(m_screenOrigin->x, m_screenOrigin->y));

    const bool clipped = !(format & DT_NOCLIP) && (size.cx > rect.Width() || size.cy > rect.Height());
    if (clipped)
        m_painter->setClipRect(ToQt(rect));
    m_painter->setFont(font.FontFor(text));
    m_painter->setPen(ToQColor(m_textColor));
    m_painter->drawText(QPoint{at.x, at.y + font.baseline}, shown);
    if (clipped)
        m_painter->setClipping(false);
}

void DC::FillRect(const RECT& rect, const Brush& brush)
{
    if (m_painter && brush && !rect.IsEmpty())
        FillInBands(*m_painter, rect, m_clipBox, ToQBrush(brush));
}

void DC::GradientFill(const RECT& rect, COLORREF top, COLORREF bottom)
{
    if (!m_painter || rect.IsEmpty())
        return;
    // The brush origin shifts gradients as it does patterns.
    const int shift = m_painter->brushOrigin().y();
    // With a brush origin of -40, a top of 10 becomes 50 here and lands on 10 again when painted.
    // The bands share this one gradient, so the colours run on across them.
    QLinearGradient gradient(0, rect.top - shift, 0, rect.bottom - shift);
    gradient.setColorAt(0, ToQColor(top));
    gradient.setColorAt(1, ToQColor(bottom));
    FillInBands(*m_painter, rect, m_clipBox, gradient);
}

void DC::DrawEdge(const RECT& rect)
{
    Rectangle(rect, {kHairline, Px(1)});
    FillRect({rect.left, rect.bottom - Px(1), rect.right, rect.bottom}, kOutline);
}

void DC::Line(POINT from, POINT to, const Pen& pen)
{
    if (!m_painter || from == to)
        return;
    // The line runs through the middles of the pixels, from the outer edge of its first one.
    const qreal middle = pen.width % 2 ? 0.5 : 0;
    QLineF line{ToQt(from), ToQt(to)};
    const QLineF direction = line.unitVector();
    // Odd widths move half a pixel sideways to cover whole pixels. From (2, 5) to (10, 5) nothing
    // is added to x, and columns 2 to 9 are drawn; from (10, 5) to (2, 5) x grows by 1, and
    // columns 10 down to 3 are drawn.
    line.translate(middle * (1 - direction.dx()), middle * (1 - direction.dy()));

    m_painter->setPen(
        QPen{ToQColor(pen.color), qreal(pen.width), pen.style == PS_DASH ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap});
    m_painter->setRenderHint(QPainter::Antialiasing);
    m_painter->drawLine(line);
    m_painter->setRenderHint(QPainter::Antialiasing, false);
}

void DC::Rectangle(const RECT& rect, const Pen& pen, const Brush& fill)
{
    if (rect.IsEmpty())
        return;
    const RECT inside = rect.Inflated(-pen.width, -pen.width);
    FillRect(inside, fill);
    // Top and bottom take the full width and the sides only the height between them, so the
    // corners are not painted twice.
    FillRect({rect.left, rect.top, rect.right, inside.top}, pen.color);
    FillRect({rect.left, inside.bottom, rect.right, rect.bottom}, pen.color);
    FillRect({rect.left, inside.top, inside.left, inside.bottom}, pen.color);
    FillRect({inside.right, inside.top, rect.right, inside.bottom}, pen.color);
}

void DC::RoundRect(const RECT& rect, SIZE cornerEllipse, const Pen& pen, const Brush& fill)
{
    DrawOutlined(m_painter.get(), rect, pen, fill, [&](const QRectF& path) {
        // The ellipse's full size is halved, as Qt expects radii: 8 by 8 gives 4 and 4.
        m_painter->drawRoundedRect(path, cornerEllipse.cx / 2.0, cornerEllipse.cy / 2.0);
    });
}

void DC::Ellipse(const RECT& rect, const Pen& pen, const Brush& fill)
{
    DrawOutlined(m_painter.get(), rect, pen, fill, [&](const QRectF& path) { m_painter->drawEllipse(path); });
}

void DC::AlphaBlend(const RECT& target, const Bitmap& bitmap, uint8_t alpha)
{
    AlphaBlend(target, bitmap, RECT::At({}, bitmap.Size()), alpha);
}

void DC::AlphaBlend(const RECT& target, const Bitmap& bitmap, const RECT& source, uint8_t alpha)
{
    if (!m_painter || !bitmap || target.IsEmpty() || source.IsEmpty())
        return;
    const QImage& image = bitmap.Native()->image;
    const qreal ratio = image.devicePixelRatio();
    // The source is scaled to the image's own pixels: at a ratio of 2, a part 30 wide starting at
    // 10 becomes 60 wide starting at 20.
    const QRectF pixels{source.left * ratio, source.top * ratio, source.Width() * ratio, source.Height() * ratio};

    m_painter->setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter->setOpacity(alpha / 255.0);
    m_painter->drawImage(ToQt(target), image, pixels);
    m_painter->setOpacity(1);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
}
