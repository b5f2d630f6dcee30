#include "app/msgwnd/volume_keys.h"

#include <utility>

#include "platform/ui/shell.h"
#include "platform/ui/window.h"

namespace {

HWND g_target;
// Some devices announce a button of their own as VK_RWIN followed by the code of volume up.
bool g_passNextVolumeUp = false;

bool KeyboardHookProc(int key)
{
    if (!IsWindowVisible(g_target))
        return false;
    if (key == VK_RWIN)
        g_passNextVolumeUp = true;

    const bool up = key == VK_TVOLUMEUP && !std::exchange(g_passNextVolumeUp, false);
    if (!up && key != VK_TVOLUMEDOWN)
        return false;
    SendMessage(g_target, WM_VSCROLL, up ? SB_LINEUP : SB_LINEDOWN);
    return true;
}

} // namespace

HWND SetScrollTargetWindow(HWND window)
{
    SetKeyboardHook(window ? KeyboardHookProc : nullptr);
    return std::exchange(g_target, window);
}
