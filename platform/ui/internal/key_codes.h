/*
 * Pairs Qt keys with virtual-key codes in one table that is searched by the Qt key. Several Qt
 * keys can share a code, as Return and Enter do, so the table cannot be read backwards without
 * ambiguity.
 */
#pragma once

#include "platform/ui/messages.h"

#include <qnamespace.h>

namespace platform::ui {

struct KeyCode {
    // Must stay unique in the table: a lookup takes the first match.
    Qt::Key qtKey;
    // May repeat: F6 and VolumeUp both give VK_TVOLUMEUP.
    int virtualKey;
};

// Every key but the letters and digits, whose codes are the same on both sides.
inline constexpr KeyCode kKeyCodes[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Super_R, VK_RWIN},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_F1, VK_TSOFT1},
    {Qt::Key_F2, VK_TSOFT2},
    {Qt::Key_F6, VK_TVOLUMEUP},
    {Qt::Key_F7, VK_TVOLUMEDOWN},
    {Qt::Key_VolumeUp, VK_TVOLUMEUP},
    {Qt::Key_VolumeDown, VK_TVOLUMEDOWN},
};

} // namespace platform::ui
