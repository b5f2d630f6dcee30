#pragma once

#include "platform/ui/types.h"

// While that window is visible, the volume keys send it line-up and line-down requests. Null gives the keys back.
// Returns the previous target. Main thread only.
HWND SetScrollTargetWindow(HWND window);
