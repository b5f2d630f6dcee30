/*
 * Orders, measures, draws and hit-tests the rows of the contact trees. A grid item places visible
 * contacts by index, left to right and then down, and its height, hit test, drawing and child
 * offset must all agree on that layout. FindPlace decides where a new child goes: by Compare among
 * contacts, by arrival among an account's groups. Items read contact data through a reference, so
 * a changed contact regains its place only when it is taken out and inserted again.
 */
#include "app/shell/contact_tree/cl_items.h"

#include <algorithm>

namespace {

const CCLContactItem& AsContact(const CCLItem* item)
{
    // The cast is unchecked, so a grid item may hold nothing but contact items.
    return *static_cast<const CCLContactItem*>(item);
}

// A contact that is neither online nor offline compares by name with both, which is no order at all.
bool HasRank(const CCLItem* item)
{
    const CLContact& contact = AsContact(item).GetContact();
    return contact.IsOnline() || contact.IsOffline();
}

bool GoesBefore(const CCLItem* item, const CCLItem* other)
{
    // Equal contacts give false both ways, which is the strict order that is_sorted expects.
    return AsContact(other).Compare(AsContact(item)) > 0;
}

} // namespace

// m_contact is a reference: the CLContact has to outlive the item.
CCLContactItem::CCLContactItem(const CLContact& contact, const CLMetrics& metrics)
    : CCLItem(Kind::Contact, contact.id, metrics), m_contact(contact)
{
}

int CCLContactItem::Compare(const CCLContactItem& other) const
{
    const CLContact& theirs = other.m_contact;
    if (m_contact.unread != theirs.unread)
        return m_contact.unread ? -1 : 1;
    if (m_contact.IsOffline() && theirs.IsOnline())
        return 1;
    if (m_contact.IsOnline() && theirs.IsOffline())
        return -1;
    return m_contact.sortKey.compare(theirs.sortKey);
}

int CCLGridItem::GetTotalHeight() const
{
    const int columns = Metrics().columns;
    // Rounds up: 7 contacts in 3 columns give (7 + 2) / 3 = 3 rows, and no contacts give 2 / 3 =
    // 0.
    const int rows = IsExpanded() ? (CountVisibleChildren() + columns - 1) / columns : 0;
    return GetRowHeight() + rows * Metrics().contactHeight;
}

CCLItem* CCLGridItem::HitTest(int x, int y, int width)
{
    if (y < GetRowHeight())
        return this;
    const int columns = Metrics().columns;
    const int columnWidth = width / columns;
    // The division can leave pixels over at the right: a width of 100 in 3 columns makes each 33
    // wide, so x = 99 hits nothing.
    if (!IsExpanded() || x < 0 || x >= columns * columnWidth)
        return nullptr;
    const int index = (y - GetRowHeight()) / Metrics().contactHeight * columns + x / columnWidth;
    return index < CountVisibleChildren() ? GetVisibleChildren()[static_cast<size_t>(index)] : nullptr;
}

void CCLGridItem::Draw(const RowPainter& painter, int top, const RECT& clip) const
{
    DrawOwnRow(painter, top, clip);
    if (!IsExpanded())
        return;

    const auto contacts = GetVisibleChildren();
    const int columns = Metrics().columns;
    const int columnWidth = (clip.right - clip.left) / columns;
    const int rowHeight = Metrics().contactHeight;
    const int gridTop = top + GetRowHeight();
    // Starts at the first row that reaches into the clip: 50 pixels above it with rows of 20 skips
    // 50 / 20 = 2 rows, so 3 columns start at contact 6.
    for (int i = std::max(0, clip.top - gridTop) / rowHeight * columns; i < std::ssize(contacts); ++i) {
        const int left = clip.left + i % columns * columnWidth;
        const int rowTop = gridTop + i / columns * rowHeight;
        if (rowTop >= clip.bottom)
            break;
        painter(*contacts[static_cast<size_t>(i)], {left, rowTop, left + columnWidth, rowTop + rowHeight});
    }
}

size_t CCLGridItem::FindPlace(const CCLItem& child)
{
    const auto contacts = GetChildren();
    // A lost flag is regained here once the children are in order again, for instance after a
    // renamed contact was reinserted.
    if (!m_searchable)
        m_searchable = std::ranges::is_sorted(contacts, GoesBefore) && std::ranges::all_of(contacts, HasRank);
    // With equal unread flags, offline "a", connecting "b" and online "c" form a circle: a before
    // b, b before c, c before a. A binary search could land anywhere, so such lists are scanned
    // from the front.
    m_searchable = m_searchable && HasRank(&child);

    const auto staysAhead = [&child](const CCLItem* contact) { return !GoesBefore(&child, contact); };
    const auto place = m_searchable ? std::ranges::partition_point(contacts, staysAhead)
                                    : std::ranges::find_if_not(contacts, staysAhead);
    return static_cast<size_t>(place - contacts.begin());
}

int CCLGridItem::GetChildOffset(const CCLItem& child) const
{
    return child.GetVisibleIndex() / Metrics().columns * Metrics().contactHeight;
}

CCLSpecialGroupItem::CCLSpecialGroupItem(SpecialGroup which, const CLMetrics& metrics)
    : CCLGridItem(Kind::SpecialGroup, static_cast<uint32_t>(which), metrics)
{
}

CCLGroupItem::CCLGroupItem(ContactId id, CRyvString name, const CLMetrics& metrics)
    : CCLGridItem(Kind::Group, id, metrics), m_name(std::move(name))
{
}

CCLAccountItem::CCLAccountItem(AccountId id, CRyvString name, int kindImage, const CLMetrics& metrics)
    : CCLItem(Kind::Account, id, metrics), m_name(std::move(name)), m_kindImage(kindImage),
      m_notInList(0, u"Not in list", metrics)
{
    m_notInList.SetVisible(false);
    InsertChildSorted(m_notInList);
}

// With children [A, "Not in list"] the result is 1, so groups keep their order of arrival.
size_t CCLAccountItem::FindPlace(const CCLItem&)
{
    // "Not in list" is the first child to arrive, and stays behind the real groups.
    return GetChildren().empty() ? 0 : GetChildren().size() - 1;
}
