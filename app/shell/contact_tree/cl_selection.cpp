/*
 * Moves the selection through a tree whose groups may show contacts in several columns. Left and
 * right go through Pick and so set the desired column; up and down keep it, which lets the
 * selection return to its column after a heading or a short row. Leave and LeaveHiddenRows move
 * the selection off rows that go away or are hidden. Leave has to run while the item is still
 * attached, because it reads the item's parent and siblings.
 */
#include "app/shell/contact_tree/cl_selection.h"

#include <algorithm>

namespace {

// The visible sibling so many places after (or before) an item; null beyond either end.
CCLItem* Sibling(const CCLItem& item, int distance)
{
    // The item must have a parent, so a root cannot be passed.
    const auto siblings = item.GetParent()->GetVisibleChildren();
    const int index = item.GetVisibleIndex() + distance;
    return index >= 0 && index < std::ssize(siblings) ? siblings[static_cast<size_t>(index)] : nullptr;
}

bool IsRoot(const CCLItem* item)
{
    return item->GetKind() == CCLItem::Kind::Root;
}

} // namespace

void CCLSelection::Pick(CCLItem& item)
{
    m_item = &item;
    m_desiredColumn = item.GetColumnIndex();
}

void CCLSelection::MoveLeft()
{
    if (!m_item)
        return;
    if (m_item->GetColumnIndex() > 0)
        Pick(*Sibling(*m_item, -1));
    else if (!IsRoot(m_item->GetParent()))
        Pick(*m_item->GetParent());
}

void CCLSelection::MoveRight()
{
    if (!m_item || m_item->GetColumnIndex() == m_item->GetColumns() - 1)
        return;
    if (CCLItem* next = Sibling(*m_item, 1))
        Pick(*next);
}

void CCLSelection::MoveUp()
{
    if (!m_item)
        return;
    int steps = m_item->GetColumns();
    // From a short last row, aims at the desired column: in 3 columns, contact 6 with desired
    // column 2 steps back 3 - 2 = 1, to contact 5. Without the condition, a one-column item would
    // get 1 - 2 = -1 steps and move down.
    if (m_desiredColumn < steps)
        steps -= std::max(0, m_desiredColumn - m_item->GetColumnIndex());

    CCLItem* above = Sibling(*m_item, -steps);
    if (!above) {
        SelectParent();
        return;
    }
    CCLItem* last = above->GetLastVisibleDescendant();
    // Enters the group above at its last row: with 8 contacts in 3 columns the last is in column
    // 1, so desired column 0 steps back to contact 6, while column 2 stays on contact 7.
    m_item = last == above ? above : Sibling(*last, std::min(0, m_desiredColumn - last->GetColumnIndex()));
}

void CCLSelection::MoveDown()
{
    if (!m_item)
        return;
    if (const auto children = m_item->GetVisibleChildren(); m_item->IsExpanded() && !children.empty()) {
        const int column = std::min(m_desiredColumn, children.front()->GetColumns() - 1);
        m_item = children[std::min(static_cast<size_t>(column), children.size() - 1)];
        return;
    }

    const int columns = m_item->GetColumns();
    const int following = m_item->GetParent()->CountVisibleChildren() - 1 - m_item->GetVisibleIndex();
    // True when a lower row exists. Of 5 contacts in 3 columns, contact 2 has 2 following: 2 + 2
    // >= 3, so it moves by min(3, 2) to contact 4. Contact 3 has 1 following, 0 + 1 < 3, and the
    // search goes on among the ancestors.
    if (m_item->GetColumnIndex() + following >= columns) {
        m_item = Sibling(*m_item, std::min(columns, following));
        return;
    }
    for (const CCLItem* ancestor = m_item->GetParent(); !IsRoot(ancestor); ancestor = ancestor->GetParent()) {
        if (CCLItem* next = Sibling(*ancestor, 1)) {
            m_item = next;
            return;
        }
    }
}

void CCLSelection::Leave(const CCLItem& item)
{
    // A selection outside the item's subtree is left alone.
    const CCLItem* inside = m_item;
    while (inside && inside != &item)
        inside = inside->GetParent();
    if (!inside)
        return;
    if (CCLItem* previous = Sibling(item, -1))
        m_item = previous;
    else
        m_item = IsRoot(item.GetParent()) ? nullptr : item.GetParent();
}

void CCLSelection::LeaveHiddenRows()
{
    // Goes on up to the root even after a move, so the outermost folded or hidden ancestor decides
    // where the selection ends.
    for (CCLItem* item = m_item; item && !IsRoot(item); item = item->GetParent()) {
        if (!item->GetParent()->IsExpanded())
            m_item = item->GetParent();
        else if (!item->IsVisible())
            Leave(*item);
    }
}

void CCLSelection::SelectParent()
{
    if (!IsRoot(m_item->GetParent()))
        m_item = m_item->GetParent();
}
