#pragma once

#include "platform/ui/font.h"
#include "sdk/popup_menu.h"

#include <vector>

// The point of a menu that is put on its anchor.
enum class MenuAlign {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    BottomLeft = 3,
    BottomCenter = 4,
    BottomRight = 5,
    MiddleLeft = 6,
    MiddleRight = 7,
};

// An item that is shown. Separators get no cell of their own.
struct MenuCell {
    const CPopupMenuItem* item = nullptr;
    bool separatorBelow = false;
    RECT rect; // In the menu, before scrolling.
};

// A menu laid out in equal cells, which fill as many columns as the height requires, each from the top.
// It points into the menu's items.
class CPopupMenuLayout {
public:
    static constexpr int kNoCell = -1;

    // At 96 dpi.
    static constexpr int kMargin = 2;
    static constexpr int kIconGap = 5;
    static constexpr POINT kCaptionAt{11, 4};

    CPopupMenuLayout(const CPopupMenu& menu, const Font& font, bool wideRows, int maxHeight);

    const std::vector<MenuCell>& Cells() const { return m_cells; }
    bool HasIcons() const { return m_hasIcons; }
    SIZE Size() const { return m_size; }

    // The window: at the anchor, moved into the work area, and cut off where it still does not fit.
    RECT Place(const RECT& workArea, POINT anchor, MenuAlign align) const;

    int HitTest(POINT point) const;
    bool IsInFirstColumn(int cell) const { return cell < m_rows; }
    // Where an arrow key leads from a cell, or from none.
    int Neighbour(int cell, int arrowKey) const;

private:
    void MakeCells(const CPopupMenu& menu);
    int ContentWidth(const CPopupMenuItem& item, const Font& font) const;

    std::vector<MenuCell> m_cells;
    bool m_hasIcons = false;
    int m_rows = 1;
    SIZE m_size;
};
