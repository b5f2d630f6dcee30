/*
 * Puts Qt widgets behind the ControlWindow interface: a label, a push button, a check box, the
 * application icon and a spacer. Captioned holds the text rules that the first three share, so
 * that layout measures a caption with the margins and wrapping rule later used to paint it. The
 * visible controls set a paint function in their constructors, and the two buttons pass Qt's
 * clicks on as BN_CLICKED. The Make functions create the controls, while the CheckBox methods at
 * the end reach a living widget through its window handle.
 */
#include "platform/ui/controls/control_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOption>
#include <QStylePainter>

#include <cmath>

namespace platform::ui {
namespace {

// A control whose text is plain and wraps, which Qt's buttons do not offer.
template <class QtWidget>
class Captioned : public ControlOf<Painted<QtWidget>> {
public:
    void SetText(std::u16string_view text) override
    {
        Window::SetText(text);
        this->Native().setText(ToQt(text));
        // The measuring methods read the text back from the native widget, so it must be in place
        // before a new layout is asked for.
        this->NeedsLayout();
    }

    int NaturalWidth() const override { return WidthOf(this->Native().text()) + m_margins.left() + m_margins.right(); }
    // Narrowest width that keeps every word whole; below it WrapFlag turns to breaking inside
    // words.
    int MinimumWidth() const override { return LongestWord() + m_margins.left() + m_margins.right(); }

    int HeightFor(int width, int lines) const override
    {
        const QRect room{0, 0, width - m_margins.left() - m_margins.right(), 0};
        // Only the width limits the text: the bounding box grows down from a height of 0 by as
        // many lines as wrapping needs.
        const qreal text = Metrics().boundingRect(room, WrapFlag(room), this->Native().text()).height();
        // The caller's line count is a lower limit. With text 20 high, two lines of a font 16 high
        // and margins of 5 and 5, the result is max(20, 32) + 10 = 42.
        return std::max(qRound(text), lines * this->GetFont().Height()) + m_margins.top() + m_margins.bottom();
    }

protected:
    Captioned(WindowStyle style, int id, QMargins margins) : ControlOf<Painted<QtWidget>>(style, id), m_margins(margins)
    {
    }

    void DrawCaption(QPainter& painter, Qt::Alignment alignment, QPalette::ColorRole role) const
    {
        const QRect room = this->Widget().rect().marginsRemoved(m_margins);
        painter.setPen(this->Widget().palette().color(role));
        painter.drawText(room, alignment | Qt::AlignVCenter | Qt::TextDontClip | WrapFlag(room), this->Native().text());
    }

private:
    const QFontMetricsF& Metrics() const { return this->GetFont().Native().metrics; }
    // Rounds up, because a fraction of a pixel too little would make the caption wrap.
    int WidthOf(const QString& text) const { return static_cast<int>(std::ceil(Metrics().horizontalAdvance(text))); }

    int LongestWord() const
    {
        int longest = 0;
        // Only spaces part words here, and an empty caption yields one empty word of width 0.
        for (const QString& word : this->Native().text().split(u' '))
            longest = std::max(longest, WidthOf(word));
        return longest;
    }

    Qt::TextFlag WrapFlag(const QRect& room) const
    {
        // One word too wide switches the whole caption: in a room of 40, a longest word of 55
        // breaks anywhere, while one of exactly 40 still wraps between words.
        return LongestWord() > room.width() ? Qt::TextWrapAnywhere : Qt::TextWordWrap;
    }

    QMargins m_margins;
};

class LabelWindow : public Captioned<QLabel> {
public:
    LabelWindow(WindowStyle style, int id) : Captioned(style, id, {})
    {
        // Left to itself, QLabel would render text that looks like markup as rich text.
        Native().setTextFormat(Qt::PlainText);
        Native().paint = [this] {
            const RECT area = FromQt(Widget().rect());
            // The temporary DC is gone at the end of this statement, before a QPainter opens on
            // the same widget; Qt allows one active painter at a time.
            DC{Widget(), area}.FillRect(area, Background());
            QPainter painter{&Widget()};
            DrawCaption(painter, Has(SS_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft, QPalette::WindowText);
        };
    }
};

// Hears of the keys that Qt's push button leaves to a QDialog.
class PushButton : public QPushButton {
    void keyPressEvent(QKeyEvent* event) override
    {
        // Enter clicks at once on the press, while Space goes to Qt, which clicks on release.
        // Other keys end here, so arrows do not move the focus as they do in Qt's own buttons.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            click();
        else if (event->key() == Qt::Key_Space)
            QPushButton::keyPressEvent(event);
    }
};

class ButtonWindow : public Captioned<PushButton> {
public:
    ButtonWindow(WindowStyle style, int id) : Captioned(style, id, {Px(3), Px(5), Px(3), Px(5)})
    {
        NotifyOn(&Native(), &QPushButton::clicked, BN_CLICKED);
        Native().paint = [this] {
            QStyleOptionButton option;
            option.initFrom(&Widget());
            // initFrom copies only the general widget state, so being pressed has to be added by
            // hand.
            option.state.setFlag(QStyle::State_Sunken, Native().isDown());
            QStylePainter painter{&Widget()};
            painter.drawPrimitive(QStyle::PE_PanelButtonCommand, option);
            DrawCaption(painter, Qt::AlignHCenter, QPalette::ButtonText);
        };
    }

    // A caption 30 wide asks for 30 + 3 + 3 + 14 = 50 before scaling. A very short one still gets
    // FieldHeight().
    int NaturalWidth() const override { return std::max(Captioned::NaturalWidth() + Px(14), FieldHeight()); }
    bool WantsKey(int virtualKey) const override { return virtualKey == VK_RETURN; }

private:
    LRESULT HandleMessage(UINT message, WPARAM, LPARAM) override
    {
        if (message == WM_SETFOCUS || message == WM_KILLFOCUS)
            Notify(message == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
        return 0;
    }
};

class WideCheckBox : public QCheckBox {
    // Qt's own test covers just the box and its text; this one takes clicks on the whole widget.
    bool hitButton(const QPoint& point) const override { return rect().contains(point); }
};

class CheckBoxWindow : public Captioned<WideCheckBox> {
public:
    // The left margin of 23 clears the box, which Paint draws from 2 to 17.
    CheckBoxWindow(WindowStyle style, int id) : Captioned(style, id, {Px(23), Px(1), 0, Px(2)})
    {
        NotifyOn(&Native(), &QCheckBox::clicked, BN_CLICKED);
        Native().paint = [this] { Paint(); };
    }

private:
    void Paint()
    {
        QStylePainter painter{&Widget()};
        QStyleOptionButton option;
        option.initFrom(&Widget());
        option.state.setFlag(QStyle::State_On, Native().isChecked());
        option.rect = {Px(2), Px(2), Px(15), Px(15)};
        if (Widget().hasFocus()) {
            QColor halo = ToQColor(kAccent);
            halo.setAlpha(70);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(halo);
            // The halo reaches 2 beyond the box on each side (2 + 15 + 2 = 19) and is drawn first,
            // so that the box covers its middle.
            painter.drawRoundedRect(0, 0, Px(19), Px(19), Px(5), Px(5));
        }
        painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);
        DrawCaption(painter, Qt::AlignLeft, QPalette::WindowText);
    }
};

class IconWindow : public ControlOf<Painted<QWidget>> {
public:
    IconWindow(WindowStyle style, int id) : ControlOf(style, id)
    {
        Native().paint = [this] {
            QPainter painter{&Widget()};
            QApplication::windowIcon().paint(&painter, Widget().rect());
        };
    }

    int HeightFor(int, int) const override { return Px(48); }
};

class SpaceWindow : public ControlOf<QWidget> {
public:
    SpaceWindow(WindowStyle style, int id) : ControlOf(style, id)
    {
        // Lets the mouse through to whatever lies beneath the gap.
        Widget().setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    int HeightFor(int, int) const override { return 0; }
};

} // namespace

std::unique_ptr<ControlWindow> MakeLabel(WindowStyle style, int id)
{
    return std::make_unique<LabelWindow>(style, id);
}

std::unique_ptr<ControlWindow> MakeButton(WindowStyle style, int id)
{
    return std::make_unique<ButtonWindow>(style, id);
}

std::unique_ptr<ControlWindow> MakeCheckBox(WindowStyle style, int id)
{
    return std::make_unique<CheckBoxWindow>(style, id);
}

std::unique_ptr<ControlWindow> MakeIcon(WindowStyle style, int id)
{
    return std::make_unique<IconWindow>(style, id);
}

std::unique_ptr<ControlWindow> MakeSpace(WindowStyle style, int id)
{
    return std::make_unique<SpaceWindow>(style, id);
}

} // namespace platform::ui

using platform::ui::WidgetOf;

void CheckBox::SetChecked(bool checked) const
{
    // setChecked does not emit clicked, so a change made by the program sends no BN_CLICKED.
    if (auto* box = WidgetOf<QCheckBox>(m_window))
        box->setChecked(checked);
}

bool CheckBox::IsChecked() const
{
    const auto* box = WidgetOf<QCheckBox>(m_window);
    return box && box->isChecked();
}
