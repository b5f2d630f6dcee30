/*
 * Shows a notification as an icon in the title strip and, when wanted, as a balloon with a title
 * and an HTML body. The constructor puts up the icon and, unless the content goes straight to the
 * tray, pops up the balloon; later taps on the icon fold and unfold it. Key presses from the
 * balloon and from the desktop's notification both come through Press, which posts them to the
 * main thread.
 */
#include "platform/ui/bubble.h"

#include "platform/ui/internal/desktop_notification.h"
#include "platform/ui/internal/qt.h"
#include "platform/ui/internal/screen.h"
#include "platform/ui/internal/theme.h"

#include <QLabel>
#include <QPointer>
#include <QUrl>

using namespace platform::ui;

class Bubble::Impl : public Balloon {
public:
    Impl(BubbleContent content, std::function<void(int)> onKey)
        : Balloon(&Screen::Get()), m_content(std::move(content)), m_onKey(std::move(onKey))
    {
        ShowIcon(true);
        if (m_content.straightToTray)
            return;
        PopUp();
        if (!Screen::Get().HasDesktopFocus())
            m_onDesktop = std::make_unique<DesktopNotification>(m_content, [this](int key) { Press(key); });
    }

    ~Impl() override
    {
        // The icon's tap handler holds `this`, so the icon has to go before the object does.
        HideTitleIcon();
        Screen::Get().ShowBalloon(nullptr);
    }

    void ToggleIcon() { ShowIcon(!m_iconShown); }

private:
    void ShowIcon(bool shown)
    {
        // Blinking swaps in an empty bitmap and leaves the content's own icon untouched, so the
        // next toggle can bring it back.
        m_iconShown = shown;
        ShowTitleIcon(shown ? m_content.icon : Bitmap(),
                      [this] { isVisible() ? Screen::Get().ShowBalloon(nullptr) : PopUp(); });
    }

    // Most bubbles never pop up, and laying out HTML is dear: the labels are made only now.
    void PopUp()
    {
        // A null title means that no labels exist yet. Place uses both without a check, so they
        // are made before the screen gets the balloon.
        if (!m_title) {
            m_title = AddLabel(Qt::PlainText, kAccent);
            QFont bold = m_title->font();
            bold.setBold(true);
            m_title->setFont(bold);
            m_title->setText(Printable(m_content.title));

            m_body = AddLabel(Qt::RichText, kInk);
            m_body->setWordWrap(true);
            // Set ahead of the text, so that the pictures can be found as soon as the HTML asks
            // for them.
            m_body->setResourceProvider([this](const QUrl& source) { return Picture(source); });
            m_body->setText(ToQt(m_content.body));
        }
        Screen::Get().ShowBalloon(this);
    }

    QLabel* AddLabel(Qt::TextFormat format, COLORREF color)
    {
        auto* label = new QLabel(this);
        label->setTextFormat(format);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QPalette colors = label->palette();
        colors.setColor(QPalette::WindowText, ToQColor(color));
        label->setPalette(colors);
        return label;
    }

    QVariant Picture(const QUrl& source) const
    {
        // The path of "picture:0" is "0". An index past the end, or an empty bitmap, gives an
        // invalid QVariant and so no picture.
        const size_t index = source.path().toUInt();
        const bool known = index < m_content.pictures.size() && m_content.pictures[index];
        return known ? QVariant(m_content.pictures[index].Native()->image) : QVariant();
    }

    std::array<SoftKey, 2> Keys() const override
    {
        std::array<SoftKey, 2> keys;
        for (size_t index = 0; index < std::min(keys.size(), m_content.keys.size()); ++index)
            keys[index] = {m_content.keys[index], static_cast<int>(index), true};
        return keys;
    }

    void Press(int key) override
    {
        // The handler may destroy the bubble, so it must not run inside the widget's own event. If
        // the bubble is gone before the work runs, the QPointer is null and the key is dropped.
        PostToMainThread([self = QPointer(this), key] {
            if (self)
                std::function{self->m_onKey}(key);
        });
    }

    void Place(const RECT& area) override
    {
        const int margin = Px(4);
        const int padding = Px(8);
        // The margin lies outside the frame and the padding inside it, on both sides. If Px
        // changes nothing, an area 240 wide leaves 216 for the text and 232 for the balloon.
        const int textWidth = area.Width() - 2 * (margin + padding);
        m_title->setGeometry(padding, padding, textWidth, m_title->sizeHint().height());
        const int bodyTop = m_title->geometry().bottom() + margin;
        // A long body is cut off at half the height of the area.
        const int bodyHeight = std::min(m_body->heightForWidth(textWidth), area.Height() / 2);
        m_body->setGeometry(padding, bodyTop, textWidth, bodyHeight);
        setGeometry(area.left + margin, area.top + margin, textWidth + 2 * padding, bodyTop + bodyHeight + padding);
    }

    void paintEvent(QPaintEvent*) override
    {
        const RECT area = FromQt(rect());
        DC{*this, area}.RoundRect(area, {Px(12), Px(12)}, {kAccent, Px(2)}, Brush{kPaper});
    }

    const BubbleContent m_content;
    const std::function<void(int)> m_onKey;
    bool m_iconShown = false;
    QLabel* m_title = nullptr;
    QLabel* m_body = nullptr;
    std::unique_ptr<DesktopNotification> m_onDesktop;
};

Bubble::Bubble(BubbleContent content, std::function<void(int)> onKey)
    : m_impl(std::make_unique<Impl>(std::move(content), std::move(onKey)))
{
}

Bubble::~Bubble() = default;

void Bubble::ToggleIcon()
{
    m_impl->ToggleIcon();
}
