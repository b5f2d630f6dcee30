#pragma once

#include "platform/ui/drawing.h"
#include "platform/ui/messages.h"

// Begins an owner-drawn row of a list view: fills it when it is selected, and sets the colour for its text, which is
// `textColor` unless the row is highlighted.
inline void BeginListRow(const DRAWITEMSTRUCT& row, COLORREF textColor)
{
    if (row.selected)
        row.dc.FillRect(row.rect, GetSysColor(row.focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    row.dc.SetTextColor(row.selected && row.focused ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColor);
}

inline constexpr unsigned kListRowText = DT_VCENTER | DT_END_ELLIPSIS | DT_NOCLIP;
