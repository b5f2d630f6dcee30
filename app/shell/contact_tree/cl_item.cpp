/*
 * Links the items of the contact tree and derives their places, heights, hit testing and drawing
 * from those links. Inserting, removing, showing or hiding a child merely marks the parent's index
 * as stale, and IndexChildren rebuilds it when it is next needed. Heights and tops are not stored
 * but summed on request, so folding an item needs no such mark. Drawing and hit testing walk down
 * the tree, while GetTop walks up through the parents.
 */
#include "app/shell/contact_tree/cl_item.h"

#include <algorithm>

CCLItem::CCLItem(Kind kind, uint32_t id, const CLMetrics& metrics) : m_metrics(metrics), m_id(id), m_kind(kind) {}

void CCLItem::SetVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    if (m_parent)
        m_parent->m_indexed = false;
}

std::span<CCLItem* const> CCLItem::GetVisibleChildren() const
{
    IndexChildren();
    return m_visibleChildren;
}

int CCLItem::CountActiveChildren() const
{
    IndexChildren();
    return m_activeChildren;
}

void CCLItem::InsertChildSorted(CCLItem& child)
{
    // The child must not be in another item's list, because that parent is not told of the move.
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(FindPlace(child)), &child);
    child.m_parent = this;
    m_indexed = false;
}

bool CCLItem::RemoveChild(CCLItem& child)
{
    // This test also ensures that the search below finds the child, so erase gets a valid
    // position. The child is unlinked here, not destroyed.
    if (child.m_parent != this)
        return false;
    m_children.erase(std::ranges::find(m_children, &child));
    child.m_parent = nullptr;
    m_indexed = false;
    return true;
}

bool CCLItem::IsUnread() const
{
    // The first child tells the kind of them all. Contacts are answered from the index; other
    // children are asked anew, since a change further down does not mark this item's index as
    // stale.
    if (m_children.empty() || m_children.front()->m_kind != Kind::Contact)
        return std::ranges::any_of(m_children, &CCLItem::IsUnread);
    IndexChildren();
    return m_hasUnreadContact;
}

int CCLItem::GetTotalHeight() const
{
    int height = GetRowHeight();
    if (m_expanded) {
        for (const CCLItem* child : GetVisibleChildren())
            height += child->GetTotalHeight();
    }
    return height;
}

int CCLItem::GetVisibleIndex() const
{
    if (!m_parent)
        return 0;
    // The parent writes m_visibleIndex while indexing, so its index must be current before the
    // value is read.
    m_parent->IndexChildren();
    return m_visibleIndex;
}

int CCLItem::GetTop() const
{
    return m_parent ? m_parent->GetTop() + m_parent->GetRowHeight() + m_parent->GetChildOffset(*this) : 0;
}

CCLItem* CCLItem::GetLastVisibleDescendant()
{
    const auto children = GetVisibleChildren();
    return m_expanded && !children.empty() ? children.back()->GetLastVisibleDescendant() : this;
}

CCLItem* CCLItem::HitTest(int x, int y, int width)
{
    if (y < 0)
        return nullptr;
    if (y < GetRowHeight())
        return this;
    if (!m_expanded)
        return nullptr;
    // With a row of 18 and children 18 and 58 high, y = 40 becomes 22, passes the first child and
    // reaches the second as 4, within that child's own coordinates.
    y -= GetRowHeight();
    for (CCLItem* child : GetVisibleChildren()) {
        const int height = child->GetTotalHeight();
        if (y < height)
            return child->HitTest(x, y, width);
        y -= height;
    }
    return nullptr;
}

void CCLItem::Draw(const RowPainter& painter, int top, const RECT& clip) const
{
    DrawOwnRow(painter, top, clip);
    if (!m_expanded)
        return;
    top += GetRowHeight();
    for (const CCLItem* child : GetVisibleChildren()) {
        // Children lie in order from top to bottom, so the first one below the clip ends the walk.
        // Those above it are skipped but still move `top` on.
        if (top >= clip.bottom)
            break;
        const int bottom = top + child->GetTotalHeight();
        if (bottom > clip.top)
            child->Draw(painter, top, clip);
        top = bottom;
    }
}

void CCLItem::DrawOwnRow(const RowPainter& painter, int top, const RECT& clip) const
{
    const int bottom = top + GetRowHeight();
    // A row without height is not handed to the painter.
    if (bottom > top && bottom > clip.top && top < clip.bottom)
        painter(*this, {clip.left, top, clip.right, bottom});
}

size_t CCLItem::FindPlace(const CCLItem&)
{
    return m_children.size();
}

int CCLItem::GetChildOffset(const CCLItem& child) const
{
    int offset = 0;
    for (const CCLItem* sibling : GetVisibleChildren().first(static_cast<size_t>(child.GetVisibleIndex())))
        offset += sibling->GetTotalHeight();
    return offset;
}

void CCLItem::IndexChildren() const
{
    if (m_indexed)
        return;
    m_visibleChildren.clear();
    m_activeChildren = 0;
    m_hasUnreadContact = false;
    bool leading = true;
    for (CCLItem* child : m_children) {
        // Set before the child is added, so a hidden child gets the place it would have if shown.
        // Visible, hidden, visible gives 0, 1, 1.
        child->m_visibleIndex = static_cast<int>(m_visibleChildren.size());
        if (child->m_visible)
            m_visibleChildren.push_back(child);
        // Unread contacts sort first, so none comes after the active ones.
        leading = leading && child->IsActive();
        // Counting stops at the first inactive child, and hidden children count too.
        if (leading) {
            ++m_activeChildren;
            m_hasUnreadContact = m_hasUnreadContact || child->IsUnread();
        }
    }
    m_indexed = true;
}
