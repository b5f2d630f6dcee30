/*
 * Paints Qt's standard widgets flat and supplies their metrics, palette and font. InstallTheme
 * hands one FlatStyle to the application; Qt then calls its overrides, which pick a drawing
 * function by element and leave the rest to QCommonStyle. For combo boxes, spin boxes and scroll
 * bars, the same functions compute the rectangles for painting and for subControlRect, so what is
 * drawn and what the mouse hits agree. Nothing is kept between calls: colours follow from the
 * state flags in the style option, and sizes written for 96 dots per inch are scaled by Px at the
 * moment of use.
 */
#include "platform/ui/internal/theme.h"

#include "platform/ui/internal/qt.h"
#include "platform/ui/window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCommonStyle>
#include <QPainter>
#include <QStyleOption>

namespace platform::ui {
namespace {

constexpr int kCornerRadius = 3;
// ArrowColumn and TextArea both take this width off the right end of a field, so the text stops
// where the arrows begin.
constexpr int kArrowColumn = 18;
constexpr int kTextInset = 3;
// The last number is the alpha, 22 of 255, so whatever was painted below still shows through.
constexpr QColor kPassiveShade{110, 125, 150, 22};

bool Is(const QStyleOption& option, QStyle::State state)
{
    return option.state & state;
}

QColor Accent(const QStyleOption& option)
{
    return ToQColor(Is(option, QStyle::State_Enabled) ? kAccent : kOutline);
}

QColor Outline(const QStyleOption& option)
{
    // Tested before the focus, so that a disabled widget gets the hairline even when its focus
    // flag is set.
    if (!Is(option, QStyle::State_Enabled))
        return ToQColor(kHairline);
    return ToQColor(Is(option, QStyle::State_HasFocus) ? kAccent : kOutline);
}

void DrawBox(QPainter& painter, const QRectF& rect, const QColor& outline, const QBrush& fill, qreal radius)
{
    // Qt centres a pen on its path, so the path moves in by half a line to keep the outline inside
    // the rectangle. With a line of 1, a box from 0 to 10 gets a path from 0.5 to 9.5, and the
    // line covers 0 to 1 and 9 to 10.
    const qreal inset = Px(1) / 2.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The miter join keeps the corners sharp when the radius is 0, as in DrawFrame.
    painter.setPen(QPen{outline, qreal(Px(1)), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin});
    painter.setBrush(fill);
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.restore();
}

// A field is an outline on the window's own ground, shaded a little when it takes no input.
void DrawField(QPainter& painter, const QStyleOption& option)
{
    const bool passive = !Is(option, QStyle::State_Enabled) || Is(option, QStyle::State_ReadOnly);
    DrawBox(painter, option.rect, Outline(option), passive ? kPassiveShade : option.palette.base(), Px(kCornerRadius));
}

// Around a multi-line edit or a list. Square, since a scroll bar may lie in its corners.
void DrawFrame(QPainter& painter, const QStyleOption& option, const QWidget* widget)
{
    // The read-only state is asked of the widget by property name; a widget without such a
    // property, or no widget at all, counts as editable.
    const bool passive = !Is(option, QStyle::State_Enabled) || (widget && widget->property("readOnly").toBool());
    DrawBox(painter, option.rect, Outline(option), passive ? QBrush{kPassiveShade} : QBrush{}, 0);
}

// The points are relative to the rectangle's middle, at 96 dots per inch.
void DrawStroke(QPainter& painter, const QRectF& rect, const QColor& color, const QPolygonF& points)
{
    // Going through 100 keeps two decimals of the scale, where Px(1) would round to a whole pixel.
    // At 120 dots per inch Px(100) is 125, so the scale is 1.25 and the pen of 1.6 becomes 2
    // pixels wide.
    const qreal scale = Px(100) / 100.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.center());
    painter.scale(scale, scale);
    painter.setPen(QPen{color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin});
    painter.drawPolyline(points);
    painter.restore();
}

// Points down for 1 and up for -1.
void DrawChevron(QPainter& painter, const QRect& rect, const QColor& color, qreal direction)
{
    // Y grows downwards: for 1 the ends lie at -1.5 and the tip at 2, below them, and -1 mirrors
    // this.
    DrawStroke(painter, rect, color, {{-3.5, -1.5 * direction}, {0, 2 * direction}, {3.5, -1.5 * direction}});
}

void DrawCheckBox(QPainter& painter, const QStyleOption& option)
{
    if (!Is(option, QStyle::State_On)) {
        // An empty box at rest gets a darker outline than other fields; when disabled or focused
        // it follows Outline like them.
        const bool resting = Is(option, QStyle::State_Enabled) && !Is(option, QStyle::State_HasFocus);
        DrawBox(painter, option.rect, resting ? ToQColor(kFaintInk) : Outline(option), ToQColor(kPaper),
                Px(kCornerRadius));
        return;
    }
    DrawBox(painter, option.rect, Accent(option), Accent(option), Px(kCornerRadius));
    DrawStroke(painter, option.rect, ToQColor(kPaper), {{-3.5, 0.2}, {-1, 2.7}, {3.5, -2.5}});
}

void DrawButton(QPainter& painter, const QStyleOption& option)
{
    const COLORREF resting = Is(option, QStyle::State_Enabled) ? kPaper : kPaleFace;
    DrawBox(painter, option.rect, Outline(option), ToQColor(Is(option, QStyle::State_Sunken) ? kAccentTint : resting),
            Px(kCornerRadius));
}

void DrawHeaderSection(QPainter& painter, const QRect& rect)
{
    // The whole section is filled with the line colour and then covered except for a strip of
    // Px(1) at the right and the bottom, which remains as the dividing line.
    painter.fillRect(rect, ToQColor(kHairline));
    painter.fillRect(rect.adjusted(0, 0, -Px(1), -Px(1)), ToQColor(kPaleFace));
}

// A scroll bar is a thumb in a track, without arrows.
QRect ScrollBarPart(const QStyleOptionSlider& bar, QStyle::SubControl part)
{
    const bool vertical = bar.orientation == Qt::Vertical;
    const int track = vertical ? bar.rect.height() : bar.rect.width();
    // In 64 bits, because the range plus a page may not fit an int. For 0 to 900 with a page of
    // 100, the whole is 1000, and a track of 200 gives a proportional thumb of 20.
    const qint64 whole = qint64{bar.maximum} - bar.minimum + bar.pageStep;
    const int proportional = whole > 0 ? static_cast<int>(qint64{track} * bar.pageStep / whole) : track;
    // The thumb is at least Px(22) long so that it can be grabbed, but the track has the last
    // word: on a very short bar, track - thumb must not go below zero. At 96 dots per inch the 20
    // from above becomes 22.
    const int thumb = std::min(std::max(proportional, Px(22)), track);
    // The thumb travels over what it leaves free of the track. In the same example position 450 of
    // 900 gives 89 of 178, so the parts are 0 to 89, 89 to 111 and 111 to 200, without gaps.
    const int start = QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition, track - thumb);
    const auto stretch = [&](int from, int to) {
        return vertical ? QRect{0, from, bar.rect.width(), to - from} : QRect{from, 0, to - from, bar.rect.height()};
    };
    switch (part) {
    case QStyle::SC_ScrollBarGroove: return stretch(0, track);
    case QStyle::SC_ScrollBarSubPage: return stretch(0, start);
    case QStyle::SC_ScrollBarSlider: return stretch(start, start + thumb);
    case QStyle::SC_ScrollBarAddPage: return stretch(start + thumb, track);
    default: return {};
    }
}

void DrawScrollBar(QPainter& painter, const QStyleOptionSlider& bar)
{
    painter.fillRect(bar.rect, ToQColor(kPaleFace));
    const QColor color = ToQColor(Is(bar, QStyle::State_Sunken) ? kAccent : kOutline);
    // Only the painted thumb is narrowed; the part that reacts to the mouse keeps the full width
    // of the bar.
    const QRect thumb = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider).adjusted(Px(3), Px(3), -Px(3), -Px(3));
    DrawBox(painter, thumb, color, color, Px(3));
}

void DrawSlider(QPainter& painter, const QStyleOptionSlider& slider, const QRect& handle)
{
    const qreal radius = handle.width() / 2.0;
    const QPointF knob{handle.left() + radius, slider.rect.height() / 2.0};
    // The track begins and ends one radius in, where the middle of the knob can reach. With a
    // handle 14 wide and a slider 114 wide it runs from 7 to 107.
    QRectF track{radius, knob.y() - Px(2), slider.rect.width() - 2 * radius, qreal(Px(4))};
    DrawBox(painter, track, ToQColor(kHairline), ToQColor(kHairline), Px(2));
    // The same track, cut off at the knob, is painted again in the accent colour; the knob comes
    // last and hides the seam.
    track.setRight(knob.x());
    DrawBox(painter, track, Accent(slider), Accent(slider), Px(2));
    const QRectF circle{knob - QPointF{radius, radius}, knob + QPointF{radius, radius}};
    DrawBox(painter, circle, Accent(slider), Is(slider, QStyle::State_HasFocus) ? Accent(slider) : ToQColor(kPaper),
            radius);
}

QRect ArrowColumn(const QRect& field)
{
    return field.adjusted(field.width() - Px(kArrowColumn), 0, 0, 0);
}

QRect TextArea(const QRect& field)
{
    // At 96 dots per inch a field 100 wide loses 4 on the left and 18 on the right, which leaves
    // 78 for the text.
    return field.adjusted(Px(kTextInset) + Px(1), Px(1), -Px(kArrowColumn), -Px(1));
}

QRect SpinBoxPart(const QRect& field, QStyle::SubControl part)
{
    // Up and down share the arrow column, each leaving out the outline at its outer edge. A field
    // 20 high gives rows 1 to 9 to the upper arrow and rows 10 to 18 to the lower one.
    const int half = field.height() / 2;
    switch (part) {
    case QStyle::SC_SpinBoxUp: return ArrowColumn(field).adjusted(0, Px(1), 0, -half);
    case QStyle::SC_SpinBoxDown: return ArrowColumn(field).adjusted(0, half, 0, -Px(1));
    case QStyle::SC_SpinBoxEditField: return TextArea(field);
    default: return field;
    }
}

// QCommonStyle draws composite widgets by asking the style for primitives, metrics and rectangles,
// so an override here also changes what the base class paints.
class FlatStyle : public QCommonStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        switch (element) {
        case PE_PanelLineEdit:
            // The edit inside a combo box or an up-down has no frame of its own.
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && frame->lineWidth > 0)
                DrawField(*painter, *option);
            break;
        case PE_Frame: DrawFrame(*painter, *option, widget); break;
        case PE_PanelButtonCommand: DrawButton(*painter, *option); break;
        case PE_IndicatorCheckBox: DrawCheckBox(*painter, *option); break;
        // Nothing is drawn, since the focus already shows as an accent outline.
        case PE_FrameFocusRect: break;
        default: QCommonStyle::drawPrimitive(element, option, painter, widget);
        }
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_HeaderSection || element == CE_HeaderEmptyArea)
            DrawHeaderSection(*painter, option->rect);
        else
            QCommonStyle::drawControl(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        // Null when the option is of another kind; scroll bars and sliders then fall through to
        // the base class.
        const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control == CC_ComboBox) {
            DrawField(*painter, *option);
            DrawChevron(*painter, ArrowColumn(option->rect), Accent(*option), 1);
        } else if (control == CC_SpinBox) {
            DrawField(*painter, *option);
            DrawChevron(*painter, SpinBoxPart(option->rect, SC_SpinBoxUp), Accent(*option), -1);
            DrawChevron(*painter, SpinBoxPart(option->rect, SC_SpinBoxDown), Accent(*option), 1);
        } else if (control == CC_ScrollBar && slider) {
            DrawScrollBar(*painter, *slider);
        } else if (control == CC_Slider && slider) {
            // For a slider this rectangle comes from QCommonStyle, which sizes the handle by
            // PM_SliderLength.
            DrawSlider(*painter, *slider, subControlRect(control, option, SC_SliderHandle, widget));
        } else {
            QCommonStyle::drawComplexControl(control, option, painter, widget);
        }
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        if (control == CC_ComboBox && part == SC_ComboBoxArrow)
            return ArrowColumn(option->rect);
        if (control == CC_ComboBox && part == SC_ComboBoxEditField)
            return TextArea(option->rect);
        if (control == CC_SpinBox)
            return SpinBoxPart(option->rect, part);
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option); bar && control == CC_ScrollBar)
            return ScrollBarPart(*bar, part);
        return QCommonStyle::subControlRect(control, option, part, widget);
    }

    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        const QRect rect = QCommonStyle::subElementRect(element, option, widget);
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        // An edit with a line width of 0 sits inside a combo box or an up-down, where TextArea has
        // already left room beside the text; padding it here would indent it twice.
        const bool padded = element == SE_LineEditContents && frame && frame->lineWidth > 0;
        return padded ? rect.adjusted(Px(kTextInset), 0, -Px(kTextInset), 0) : rect;
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override
    {
        const QSize size = QCommonStyle::sizeFromContents(type, option, contents, widget);
        // expandedTo takes the larger value in each direction, so only the height is raised: 80 by
        // 16 becomes 80 by 21 at 96 dots per inch.
        return type == CT_ItemViewItem ? size.expandedTo({0, Px(21)}) : size;
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_DefaultFrameWidth:
        case PM_TextCursorWidth: return Px(1);
        // Not a size of this style's own, so that code that reads the same system metric agrees
        // with Qt's scroll bars.
        case PM_ScrollBarExtent: return GetSystemMetrics(SM_CXVSCROLL);
        case PM_SliderLength: return Px(14);
        case PM_SliderThickness:
        case PM_SliderControlThickness: return Px(24);
        // With no shift a button's label stays put when pressed; the tint in DrawButton shows the
        // press.
        case PM_SliderTickmarkOffset:
        case PM_ButtonShiftHorizontal:
        case PM_ButtonShiftVertical: return 0;
        case PM_IndicatorWidth:
        case PM_IndicatorHeight: return Px(15);
        case PM_HeaderMargin:
        case PM_FocusFrameHMargin: return Px(3);
        default: return QCommonStyle::pixelMetric(metric, option, widget);
        }
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* details) const override
    {
        switch (hint) {
        case SH_LineEdit_PasswordCharacter: return '*';
        // A left click on the groove moves the knob straight there instead of by a page.
        case SH_Slider_AbsoluteSetButtons: return Qt::LeftButton;
        case SH_ComboBox_ListMouseTracking:
        case SH_ItemView_ShowDecorationSelected: return true;
        case SH_ItemView_ActivateItemOnSingleClick:
        case SH_BlinkCursorWhenTextSelected: return false;
        default: return QCommonStyle::styleHint(hint, option, widget, details);
        }
    }
};

// The same on every desktop: the skin's colours are chosen for a light ground.
QPalette LightPalette()
{
    // Qt derives the remaining roles from these two colours, button and window, so the explicit
    // ones have to follow.
    QPalette palette{ToQColor(kFace), ToQColor(kPaper)};
    palette.setColor(QPalette::Base, ToQColor(kPaper));
    palette.setColor(QPalette::AlternateBase, ToQColor(kPaleFace));
    palette.setColor(QPalette::Highlight, ToQColor(kAccent));
    palette.setColor(QPalette::HighlightedText, ToQColor(kPaper));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        // Without a group this sets the colour for all groups, so the disabled colour must be set
        // after it.
        palette.setColor(role, ToQColor(kInk));
        palette.setColor(QPalette::Disabled, role, ToQColor(kFaintInk));
    }
    return palette;
}

} // namespace

void InstallTheme()
{
    // The application takes ownership of the style. This comes before the palette, because
    // changing the style can reset the palette.
    QApplication::setStyle(new FlatStyle);
    QApplication::setPalette(LightPalette());
    QApplication::setFont(Font{}.Native().font);
}

} // namespace platform::ui
