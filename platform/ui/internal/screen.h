#pragma once

#include "platform/ui/shell.h"

#include <QWidget>

#include <array>
#include <string>

namespace platform::ui {

class SoftKeyBar;
class TitleStrip;

struct SoftKey {
    std::u16string caption;
    int command = 0;
    bool enabled = false;

    friend bool operator==(const SoftKey&, const SoftKey&) = default;
};

// What a frame shows above and below itself.
struct Chrome {
    TitleButton button = TitleButton::None;
    bool fullScreen = false;
    std::array<SoftKey, 2> softKeys;
};

// Floats over the frames, and has the soft keys while it does.
class Balloon : public QWidget {
public:
    using QWidget::QWidget;

    virtual std::array<SoftKey, 2> Keys() const = 0;
    virtual void Press(int command) = 0;
    virtual void Place(const RECT& area) = 0;
};

// The desktop window: the title strip, the soft-key bar, and the widgets of all top-level windows.
class Screen : public QWidget {
public:
    Screen(std::u16string_view title, QSize size);
    ~Screen() override;

    static Screen& Get();

    RECT FrameArea(bool fullScreen) const;
    void ShowChrome(HWND frame, std::u16string_view title, const Chrome& chrome);
    TitleStrip& Strip() { return *m_strip; }
    void PressSoftKey(int index);

    // Null folds away the one that is up.
    void ShowBalloon(Balloon* balloon);
    bool HasBalloon() const { return m_balloon != nullptr; }
    // A press on a window does that too.
    void NotePress(QPoint at);

    // Puts the screen on the desktop, the first time that it has a frame to show.
    void AppearIfReady();
    void BringForward();
    bool HasDesktopFocus() const { return m_hasDesktopFocus; }

private:
    bool event(QEvent* event) override;
    // The window stack decides where the focus goes, not Qt.
    bool focusNextPrevChild(bool /*next*/) override { return false; }
    void PlaceStrips();
    void UpdateBalloon();

    TitleStrip* m_strip;
    SoftKeyBar* m_bar;
    HWND m_frame;
    std::array<SoftKey, 2> m_frameKeys;
    Balloon* m_balloon = nullptr;
    bool m_hasDesktopFocus = false;
};

} // namespace platform::ui
