#pragma once

#include "platform/ui/shell.h"
#include "platform/ui/window.h"

#include <string_view>

inline constexpr std::u16string_view kAppTitle = u"Ryv PDA";

// The program's top-level window, with its two soft keys, and the message loop, which ends when the window is
// destroyed.
class CAppWnd {
public:
    CAppWnd(const CAppWnd&) = delete;
    CAppWnd& operator=(const CAppWnd&) = delete;
    virtual ~CAppWnd();

    bool Init();
    // Returns the program's exit code.
    int Run();

    // Set before any other thread starts, and stale once the window is destroyed.
    HWND Handle() const { return m_window; }

protected:
    static constexpr int kLeftSoftKey = 0;
    static constexpr int kRightSoftKey = 1;
    static constexpr int kLeftSoftKeyCommand = 32823;
    static constexpr int kRightSoftKeyCommand = 32825;

    CAppWnd() = default;

    // A key without a caption is disabled.
    void SetSoftKey(int key, std::u16string_view caption) const;

    // While the window is being created.
    virtual void OnCreate() = 0;
    // Once it exists.
    virtual void OnInit() = 0;
    virtual void OnSize() = 0;
    virtual void OnCommand(int id) = 0;
    virtual void OnActivate(bool active) = 0;
    // The window stays unless this destroys it.
    virtual void OnClose() = 0;

private:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam);

    HWND m_window;
    MenuBar m_menuBar;
};
