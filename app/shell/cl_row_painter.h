#pragma once

#include "app/shell/contact_tree/contact_tree.h"
#include "app/ui/skin_colors.h"
#include "platform/ui/drawing.h"

// Draws the rows of one repaint of the contact list.
class CCLRowPainter {
public:
    // Whatever blinks is drawn only while `blinkLit`.
    CCLRowPainter(DC& dc, const CContactTree& tree, bool blinkLit) : m_dc(dc), m_tree(tree), m_blinkLit(blinkLit) {}

    void operator()(const CCLItem& item, const RECT& row) const;

private:
    void DrawSpecialGroup(const CCLSpecialGroupItem& group, const RECT& row) const;
    void DrawAccount(const CCLAccountItem& account, const RECT& row, bool selected) const;
    void DrawGroup(const CCLGroupItem& group, const RECT& row) const;
    void DrawContact(const CLContact& contact, const RECT& row) const;

    void DrawIcon(const LayeredIcon& icon, const RECT& box) const;
    void DrawText(std::u16string_view text, SkinColorIndex color, const RECT& rect, unsigned format = 0) const;
    // A folded heading blinks for the unread contacts that it hides.
    bool ShowsFoldMark(const CCLItem& heading) const;

    DC& m_dc;
    const CContactTree& m_tree;
    bool m_blinkLit;
};
