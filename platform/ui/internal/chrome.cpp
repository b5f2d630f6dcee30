#include "platform/ui/internal/chrome.h"

#include "platform/ui/internal/qt.h"
#include "platform/ui/internal/theme.h"
#include "platform/ui/messages.h"

#include <QAbstractButton>

namespace platform::ui {

// A button that leaves the focus where it is, and is painted by the strip that it belongs to.
class ChromeButton : public QAbstractButton {
public:
    using Painter = std::function<void(DC&, const RECT&)>;

    ChromeButton(QWidget* strip, COLORREF pressedColor, Painter painter, std::function<void()> onClick)
        : QAbstractButton(strip), m_pressedColor(pressedColor), m_painter(std::move(painter))
    {
        setFocusPolicy(Qt::NoFocus);
        connect(this, &QAbstractButton::clicked, this, std::move(onClick));
    }

private:
    void paintEvent(QPaintEvent*) override
    {
        const RECT area = FromQt(rect());
        DC dc{*this, area};
        if (isDown())
            dc.FillRect(area, m_pressedColor);
        m_painter(dc, area);
    }

    COLORREF m_pressedColor;
    Painter m_painter;
};

namespace {

RECT CenteredSquare(const RECT& area, int side)
{
    return RECT::At({area.left + (area.Width() - side) / 2, area.top + (area.Height() - side) / 2}, {side, side});
}

} // namespace

TitleStrip::TitleStrip(QWidget* screen, CommandSink sink) : QWidget(screen), m_font(LOGFONT{.lfWeight = FW_BOLD})
{
    m_button = new ChromeButton{this, kAccentPressed, [this](DC& dc, const RECT& rect) { PaintButton(dc, rect); },
                                [this, sink] { sink(m_buttonKind == TitleButton::Ok ? IDOK : IDCANCEL); }};
    m_iconButton =
        new ChromeButton{this, kAccentPressed,
                         [this](DC& dc, const RECT& rect) {
                             // Icons are drawn for a light ground.
                             if (m_icon)
                                 dc.RoundRect(CenteredSquare(rect, Px(20)), {Px(8), Px(8)}, {kPaper}, Brush{kPaper});
                             dc.AlphaBlend(CenteredSquare(rect, Px(16)), m_icon);
                         },
                         // A copy, since the handler may take the icon away.
                         [this] { std::function{m_onIconTap}(); }};
    PlaceButtons();
}

void TitleStrip::SetTitle(const std::u16string& title, TitleButton button)
{
    if (title == m_title && button == m_buttonKind)
        return;
    m_title = title;
    m_buttonKind = button;
    setAccessibleName(ToQt(title));
    m_button->setAccessibleName(button == TitleButton::Ok ? "OK" : "X");
    PlaceButtons();
}

void TitleStrip::SetIcon(const Bitmap& icon, std::function<void()> onTap)
{
    m_icon = icon;
    m_onIconTap = std::move(onTap);
    PlaceButtons();
}

void TitleStrip::PlaceButtons()
{
    m_titleRight = width();
    const auto place = [this](QWidget* button, bool shown, int buttonWidth) {
        button->setVisible(shown);
        if (shown)
            button->setGeometry(m_titleRight -= buttonWidth, 0, buttonWidth, height());
    };
    place(m_button, m_buttonKind != TitleButton::None, Px(38));
    place(m_iconButton, m_onIconTap != nullptr, Px(28));
    update();
}

void TitleStrip::paintEvent(QPaintEvent*)
{
    DC dc{*this, FromQt(rect())};
    dc.FillRect(FromQt(rect()), kAccent);
    dc.SelectFont(m_font);
    dc.SetTextColor(kPaper);
    dc.DrawText(m_title, {Px(8), 0, m_titleRight - Px(4), height()}, DT_VCENTER | DT_END_ELLIPSIS);
}

void TitleStrip::PaintButton(DC& dc, const RECT& rect) const
{
    if (m_buttonKind == TitleButton::Ok) {
        dc.SelectFont(m_font);
        dc.SetTextColor(kPaper);
        dc.DrawText(u"OK", rect, DT_CENTER | DT_VCENTER);
        return;
    }
    const RECT cross = CenteredSquare(rect, Px(10));
    const Pen pen{kPaper, Px(2)};
    dc.Line(cross.TopLeft(), {cross.right, cross.bottom}, pen);
    dc.Line({cross.left, cross.bottom}, {cross.right, cross.top}, pen);
}

SoftKeyBar::SoftKeyBar(QWidget* screen, CommandSink sink)
    : QWidget(screen), m_sink(std::move(sink)), m_font(LOGFONT{.lfWeight = FW_BOLD})
{
    for (const int index : {0, 1}) {
        const auto paint = [this, index](DC& dc, const RECT& rect) {
            dc.SelectFont(m_font);
            dc.SetTextColor(m_keys[index].enabled ? kAccent : kFaintInk);
            dc.DrawText(m_keys[index].caption, rect.Inflated(-Px(4), 0), DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
        };
        m_buttons[index] = new ChromeButton{this, kAccentTint, paint, [this, index] { Press(index); }};
        m_buttons[index]->setEnabled(false);
    }
}

void SoftKeyBar::SetKeys(const std::array<SoftKey, 2>& keys)
{
    if (std::exchange(m_keys, keys) == keys)
        return;
    for (const int index : {0, 1}) {
        m_buttons[index]->setEnabled(keys[index].enabled);
        m_buttons[index]->setAccessibleName(ToQt(keys[index].caption));
    }
    update();
}

void SoftKeyBar::Press(int index)
{
    if (m_keys[index].enabled)
        m_sink(m_keys[index].command);
}

void SoftKeyBar::paintEvent(QPaintEvent*)
{
    DC dc{*this, FromQt(rect())};
    dc.FillRect(FromQt(rect()), kPaleFace);
    dc.FillRect({0, 0, width(), Px(1)}, kHairline);
    dc.FillRect({width() / 2, Px(6), width() / 2 + Px(1), height() - Px(5)}, kHairline);
}

void SoftKeyBar::resizeEvent(QResizeEvent*)
{
    const int middle = width() / 2;
    m_buttons[0]->setGeometry(ToQt(RECT{0, Px(1), middle, height()}));
    m_buttons[1]->setGeometry(ToQt(RECT{middle + Px(1), Px(1), width(), height()}));
}

} // namespace platform::ui
