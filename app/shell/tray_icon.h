#pragma once

#include "platform/ui/bitmap.h"
#include "sdk/records.h"

// The global status in the desktop's notification area; a tap on it brings the main window forward. Main thread only.

// Adds the icon or brings it up to date, unless the options say to have none.
void ShowTrayIcon(HWND mainWindow);
void HideTrayIcon();
void SetTrayIconVisible(HWND mainWindow, bool visible);

Bitmap ComposeTrayIcon(const LayeredIcon& layers);
