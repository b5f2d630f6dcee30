#pragma once

#include "app/ui/popup_menu_layout.h"
#include "sdk/popup_menu.h"

// Shows a menu until the user chooses or dismisses it, and returns the choice for the caller to act on. Main thread
// only. The anchor and the work area, which the menu stays inside, are on the screen.
MenuResult ShowPopupMenu(const CPopupMenu& menu, const RECT& workArea, POINT anchor, MenuAlign align, HWND owner);

// The menus of the soft keys: inside the owner, rising from its bottom corner.
MenuResult ShowPopupMenuAtRight(const CPopupMenu& menu, HWND owner);
MenuResult ShowPopupMenuAtLeft(const CPopupMenu& menu, HWND owner);
