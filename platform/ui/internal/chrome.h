#pragma once

#include "platform/ui/drawing.h"
#include "platform/ui/internal/screen.h"

#include <functional>

namespace platform::ui {

class ChromeButton;
using CommandSink = std::function<void(int id)>;

// The front frame's title, the notification icon, and the OK or X button.
class TitleStrip : public QWidget {
public:
    TitleStrip(QWidget* screen, CommandSink sink);

    void SetTitle(const std::u16string& title, TitleButton button);
    // The icon has its place for as long as there is something to do on a tap.
    void SetIcon(const Bitmap& icon, std::function<void()> onTap);

private:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent*) override { PlaceButtons(); }
    void PlaceButtons();
    void PaintButton(DC& dc, const RECT& rect) const;

    Font m_font;
    std::u16string m_title;
    int m_titleRight = 0;
    TitleButton m_buttonKind = TitleButton::None;
    ChromeButton* m_button;
    Bitmap m_icon;
    std::function<void()> m_onIconTap;
    ChromeButton* m_iconButton;
};

class SoftKeyBar : public QWidget {
public:
    SoftKeyBar(QWidget* screen, CommandSink sink);

    void SetKeys(const std::array<SoftKey, 2>& keys);
    void Press(int index);

private:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    CommandSink m_sink;
    Font m_font;
    std::array<SoftKey, 2> m_keys;
    std::array<ChromeButton*, 2> m_buttons;
};

} // namespace platform::ui
