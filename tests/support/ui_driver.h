#pragma once

#include "platform/ui/bitmap.h"
#include "platform/ui/messages.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// Works the screen as a user does, on Qt's offscreen platform. Make one before the first window
// or font of a test, on the main thread; it sets the HIDPI values too. Input takes the road of real input and is
// handled before the call returns.
class UiDriver {
public:
    explicit UiDriver(SIZE screen = {240, 320});
    // Destroys the windows that are left, and drops posted work and a request to quit.
    ~UiDriver();

    // A blank, visible frame to put child windows in.
    HWND CreateFrame();
    // The front popup or frame.
    HWND ActiveWindow() const;
    // The first visible window with that id in the active window or its pages.
    HWND FindControl(int id) const;

    void ResizeScreen(SIZE size);

    // Points are in the window's client area; a null window means the screen. Taps never add up to a double tap.
    void Tap(HWND window, POINT point);
    void Tap(HWND window); // Its middle.
    void DoubleTap(HWND window, POINT point);
    void TapAndHold(HWND window, POINT point);
    void PenDown(HWND window, POINT point);
    void PenMove(HWND window, POINT point);
    void PenUp(HWND window, POINT point);
    // Positive notches scroll down.
    void Wheel(HWND window, POINT point, int notches);
    // Taps a text as ScreenTexts gives it; fails the test when there is none.
    void TapText(std::u16string_view text);

    // A VK_ code or an upper-case letter, with VK_SHIFT or VK_CONTROL held. The soft keys are VK_TSOFT1 and VK_TSOFT2.
    void Key(int virtualKey, int modifier = 0);
    void Type(std::u16string_view text);

    // Runs the steps inside the next menu or modal dialog that opens, so call it before whatever opens that. The test
    // fails, and does not hang, when the steps leave it open or it never opens. Calls nest, and queue in order.
    void InNextModal(std::function<void()> steps);

    // Runs the posted work, timers and painting that are due.
    void Settle();
    // Keeps doing so until the condition holds; false when it never does.
    bool WaitFor(const std::function<bool()>& condition);

    // Every text on the screen: drawn ones, those of controls, the title and the soft keys.
    std::vector<std::u16string> ScreenTexts();
    // Where the last of the screen's texts that begins so is drawn, in screen coordinates.
    std::optional<RECT> WhereIs(std::u16string_view prefix);
    bool Shows(std::u16string_view text);
    std::u16string SoftKeyCaption(int index) const;

    Bitmap Screenshot();
    COLORREF ColorAt(HWND window, POINT point);
    void SaveScreenshot(const std::string& pngPath);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace testing_support
