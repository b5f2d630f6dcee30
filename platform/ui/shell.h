#pragma once

#include "platform/ui/bitmap.h"
#include "platform/ui/types.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// What surrounds the windows: the soft-key bar, the title strip and the desktop. Main thread only.

// The two soft keys of a frame, shown while it is the front one. Index 0 is the left key (F1), 1 the right (F2).
class MenuBar {
public:
    MenuBar() = default;
    explicit MenuBar(HWND frame) : m_frame(frame) {}

    void SetCaption(int index, std::u16string_view caption) const;
    void Enable(int index, bool enable) const;

private:
    HWND m_frame;
};

// The keys start blank and enabled, and send the frame WM_COMMAND with these ids.
MenuBar SHCreateMenuBar(HWND frame, int leftCommand, int rightCommand);

// The button in the title strip sends the frame IDOK or IDCANCEL.
enum class TitleButton { None, Ok, Cancel };
void SHInitDialog(HWND frame, TitleButton button);

// A full-screen frame also covers the title strip. It stays a property of that frame: others bring the strip back by
// themselves, and a popup leaves it as it is.
void SHFullScreen(HWND frame, bool fullScreen);

// The notification icon in the title strip. No picture keeps the place but shows nothing, which is how it blinks.
void ShowTitleIcon(const Bitmap& icon, std::function<void()> onTap);
void HideTitleIcon();

// An icon in the desktop's notification area for as long as the object lives; nothing where there is no such area.
class TrayIcon {
public:
    explicit TrayIcon(std::function<void()> onTap);
    ~TrayIcon();

    void SetIcon(const Bitmap& icon);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Shows the busy pointer for as long as the object lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();

    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// CR LF goes to the desktop as LF.
void SetClipboardText(std::u16string_view text);
std::u16string GetClipboardText();

// Hands a link to the desktop's opener as one argument, without a shell. False for a text without a scheme, and when
// there is no opener.
bool OpenLink(std::u16string_view link);

// Sees every key press before any window does, and consumes it by returning true. An empty function removes the hook.
void SetKeyboardHook(std::function<bool(int virtualKey)> hook);

// Holds the desktop's screen saver off, if there is one, for the next three seconds.
void SystemIdleTimerReset();
