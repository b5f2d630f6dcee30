#pragma once

#include "platform/ui/window.h"

enum class FocusStep : WPARAM { Next = 0, Previous = 1 };

inline FocusStep TabKeyStep()
{
    return IsKeyDown(VK_SHIFT) ? FocusStep::Previous : FocusStep::Next;
}

// For a window whose keys have run past its content: asks its parent to give the focus to a neighbour.
inline void PassFocus(HWND parent, FocusStep step)
{
    PostMessage(parent, WM_NEXTDLGCTL, static_cast<WPARAM>(step));
}
