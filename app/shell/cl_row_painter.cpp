/*
 * Paints single rows of the contact tree. The tree's Draw calls the painter with an item and its
 * rectangle, and the call operator picks the drawing method by the item's kind, after laying the
 * focus background under a selected row. Positions are given at 96 dpi and scaled on use, and
 * colours and images come from the skin. The blink phase decides whether pending-event icons and
 * the fold marks of headings that hide unread contacts are drawn, while their room in the row
 * stays the same.
 */
#include "app/shell/cl_row_painter.h"

#include "app/ui/app_resources.h"
#include "app/ui/global_settings.h"
#include "common/ui/hidpi.h"

namespace {

// At 96 dpi.
constexpr int kIconSize = 16;
constexpr int kMargin = 3;
// The mark spans 3 to 19 at 96 dpi, which leaves a margin of 3 before the text.
constexpr int kGroupTextLeft = 22;
constexpr int kCounterGap = 4;
constexpr int kDividerGap = 6;
constexpr int kAccountFoldSize = 14;
// The fold mark ends at 3 + 14 = 17, so 3 pixels remain before this icon. The icon ends at 36, one
// pixel before the name.
constexpr int kAccountIconLeft = 20;
constexpr int kAccountTextLeft = 37;

// Indexed by the id of a special group, so the order must match those ids.
constexpr struct {
    std::u16string_view label;
    SkinColorIndex color;
} kSpecialGroups[] = {
    {u"Online", SkinColorIndex::Online},
    {u"Offline", SkinColorIndex::Offline},
    {u"Not in list", SkinColorIndex::NotInList},
};

// A square, centred on the row's height.
RECT IconBox(const RECT& row, int left, int size = kIconSize)
{
    // Half the size is scaled and then doubled, so the box reaches equally far above and below the
    // middle. In a row of height 20 that starts at 0, an icon of 16 runs from 2 to 18.
    const int top = row.top + row.Height() / 2 - ScaleY(size / 2);
    return RECT::At({left, top}, {ScaleX(size), 2 * ScaleY(size / 2)});
}

RECT From(int left, RECT row)
{
    row.left = left;
    return row;
}

int FoldImage(const CCLItem& group)
{
    return group.IsExpanded() ? SkinImage::GroupOpened : SkinImage::GroupClosed;
}

// Being online outweighs the group: a contact in group 0 gets a colour of its own only while
// offline.
SkinColorIndex NameColor(const CLContact& contact)
{
    if (contact.IsOnline())
        return SkinColorIndex::Online;
    return contact.group != 0 ? SkinColorIndex::Offline : SkinColorIndex::Divider;
}

} // namespace

void CCLRowPainter::operator()(const CCLItem& item, const RECT& row) const
{
    const bool selected = &item == m_tree.GetSelection().Get();
    // An account fills its whole row itself and would cover this background, so DrawAccount is
    // told about the selection instead.
    if (selected && item.GetKind() != CCLItem::Kind::Account) {
        m_dc.GradientFill(row, GetSkinColor(SkinColorIndex::Focus), GetSkinColor(SkinColorIndex::FocusGradient));
        m_dc.Rectangle(row, Pen{GetSkinColor(SkinColorIndex::FocusFrame)});
    }

    switch (item.GetKind()) {
    case CCLItem::Kind::SpecialGroup: return DrawSpecialGroup(static_cast<const CCLSpecialGroupItem&>(item), row);
    case CCLItem::Kind::Account: return DrawAccount(static_cast<const CCLAccountItem&>(item), row, selected);
    case CCLItem::Kind::Group: return DrawGroup(static_cast<const CCLGroupItem&>(item), row);
    case CCLItem::Kind::Contact: return DrawContact(static_cast<const CCLContactItem&>(item).GetContact(), row);
    case CCLItem::Kind::Root: return;
    }
}

void CCLRowPainter::DrawSpecialGroup(const CCLSpecialGroupItem& group, const RECT& row) const
{
    SkinImages().Draw(FoldImage(group), m_dc, IconBox(row, row.left + ScaleX(kMargin)));

    // The id is used as an index unchecked and must lie within the table.
    const auto& [label, color] = kSpecialGroups[group.GetId()];
    const RECT rect = From(row.left + ScaleX(kGroupTextLeft), row);
    DrawText(label, color, rect, DT_CENTER | DT_END_ELLIPSIS);

    // The lines on both sides are worked out from the same centre as the text. With a rectangle
    // from 22 to 222, a text width of 40 and a gap of 6, the text covers 102 to 142, the left line
    // runs from 22 to 96 and the right one from 216 to 148.
    const int textWidth = m_dc.GetTextExtent(label).cx;
    const int gap = ScaleX(kDividerGap);
    const int y = row.top + row.Height() / 2;
    const Pen pen{GetSkinColor(SkinColorIndex::Divider)};
    m_dc.Line({rect.left, y}, {rect.left + (rect.Width() - textWidth) / 2 - gap, y}, pen);
    m_dc.Line({rect.right - gap, y}, {rect.left + (rect.Width() + textWidth) / 2 + gap, y}, pen);
}

void CCLRowPainter::DrawAccount(const CCLAccountItem& account, const RECT& row, bool selected) const
{
    using enum SkinColorIndex;
    m_dc.GradientFill(row, GetSkinColor(selected ? AccountButtonGradient : AccountButton),
                      GetSkinColor(selected ? Focus : AccountButtonGradient));
    m_dc.DrawEdge(row);

    // Just the mark blinks; the account's icon and name are drawn in both phases.
    if (ShowsFoldMark(account)) {
        SkinImages().Draw(account.IsExpanded() ? SkinImage::RootOpened : SkinImage::RootClosed, m_dc,
                          IconBox(row, row.left + ScaleX(kMargin), kAccountFoldSize));
    }
    SkinImages().Draw(account.GetKindImage(), m_dc, IconBox(row, row.left + ScaleX(kAccountIconLeft)));
    DrawText(account.GetName(), AccountName, {row.left + ScaleX(kAccountTextLeft), row.top, row.right, row.bottom - 1},
             DT_END_ELLIPSIS);
}

void CCLRowPainter::DrawGroup(const CCLGroupItem& group, const RECT& row) const
{
    if (ShowsFoldMark(group))
        SkinImages().Draw(FoldImage(group), m_dc, IconBox(row, row.left + ScaleX(kMargin)));

    int x = row.left + ScaleX(kGroupTextLeft);
    // Writes a piece of text and moves x past it, so that the next piece follows in its own
    // colour.
    const auto write = [&](std::u16string_view text, SkinColorIndex color) {
        DrawText(text, color, From(x, row), DT_NOCLIP);
        x += m_dc.GetTextExtent(text).cx;
    };
    write(group.GetName(), SkinColorIndex::GroupName);
    x += ScaleX(kCounterGap);

    const CRyvString total(group.CountChildren());
    // Group 0 shows its total alone. Another group shows active and total, so 3 active contacts of
    // 12 give "3/12".
    if (group.GetId() == 0) {
        write(total, SkinColorIndex::NotInList);
    } else {
        write(CRyvString(group.CountActiveChildren()), SkinColorIndex::OnlineCounter);
        write(CRyvString(u"/") + total, SkinColorIndex::GroupName);
    }
}

void CCLRowPainter::DrawContact(const CLContact& contact, const RECT& row) const
{
    const bool firstIconOnly = GlobalSettings().CLDontShowIcon;
    const auto pendingIcon = m_tree.GetPendingEvents().GetOldestIcon(contact.id);
    const int margin = ScaleX(kMargin);
    RECT rest = row;

    // A mark needs a place even when the account gave no icon.
    const int statusIcons = std::max(contact.status.statusIcons.GetCount(), pendingIcon ? 1 : 0);
    // With a pending icon and no status icons the count is 1, and that single pass draws the
    // pending icon. The empty icon list is therefore not read.
    for (int i = 0; i < (firstIconOnly ? std::min(statusIcons, 1) : statusIcons); ++i) {
        const RECT box = IconBox(row, rest.left + margin);
        // The pending icon takes the place of the first status icon. In the dark phase nothing is
        // drawn there, but the place is still used up below, so the name does not jump.
        if (i > 0 || !pendingIcon)
            DrawIcon(contact.status.statusIcons[i], box);
        else if (m_blinkLit)
            SkinImages().Draw(*pendingIcon, m_dc, box);
        rest.left = box.right;
    }
    if (!firstIconOnly) {
        for (const LayeredIcon& icon : contact.status.extraIcons) {
            // Extra icons are placed from the right edge inwards. In a row that ends at 200, at 96
            // dpi, the first starts at 181 and the second at 165.
            rest.right -= ScaleX(kIconSize);
            DrawIcon(icon, IconBox(row, rest.right - margin));
        }
    }
    rest.left += margin;
    DrawText(contact.name, NameColor(contact), rest);
}

void CCLRowPainter::DrawIcon(const LayeredIcon& icon, const RECT& box) const
{
    // Layers share one box, so a later layer lies on top of the earlier ones.
    for (const int layer : icon)
        SkinImages().Draw(layer, m_dc, box);
}

void CCLRowPainter::DrawText(std::u16string_view text, SkinColorIndex color, const RECT& rect, unsigned format) const
{
    m_dc.SetTextColor(GetSkinColor(color));
    m_dc.DrawText(text, rect, format | DT_VCENTER);
}

bool CCLRowPainter::ShowsFoldMark(const CCLItem& heading) const
{
    // The mark is missing just when the heading is folded, holds something unread and the blink is
    // dark. IsUnread comes last because it may have to search the items below.
    return heading.IsExpanded() || m_blinkLit || !heading.IsUnread();
}
