#pragma once

#include "platform/ui/types.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// The sizes that all items of a list lay themselves out by, in device pixels.
struct CLMetrics {
    int headerHeight = 18;
    int contactHeight = 20;
    int columns = 2;
};

// A node of the contact list. Items refer to their children and do not own them: CContactTree owns every item.
//
// What layout needs of the children (which are shown, and in which place) is worked out once after a change, on first
// use. A burst of changes therefore costs one pass, and a repaint only the rows that it shows.
class CCLItem {
public:
    enum class Kind { Root, SpecialGroup, Account, Group, Contact };
    using RowPainter = std::function<void(const CCLItem&, const RECT&)>;

    CCLItem(const CCLItem&) = delete;
    CCLItem& operator=(const CCLItem&) = delete;
    virtual ~CCLItem() = default;

    Kind GetKind() const { return m_kind; }
    uint32_t GetId() const { return m_id; }
    CCLItem* GetParent() const { return m_parent; }

    // A hidden item takes no room, and drawing, hit testing and the arrow keys pass it over.
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible);
    bool IsExpanded() const { return m_expanded; }
    void SetExpanded(bool expanded) { m_expanded = expanded; }

    std::span<CCLItem* const> GetChildren() const { return m_children; }
    std::span<CCLItem* const> GetVisibleChildren() const;
    int CountChildren() const { return static_cast<int>(m_children.size()); }
    int CountVisibleChildren() const { return static_cast<int>(GetVisibleChildren().size()); }
    // The children at the head of the list that are online or unread.
    int CountActiveChildren() const;
    void InsertChildSorted(CCLItem& child);
    bool RemoveChild(CCLItem& child);

    // True for a contact with pending events, and for whatever holds one.
    virtual bool IsUnread() const;
    virtual bool IsActive() const { return false; }

    virtual int GetRowHeight() const { return m_metrics.headerHeight; }
    virtual int GetTotalHeight() const;
    virtual int GetColumns() const { return 1; }
    int GetColumnIndex() const { return GetVisibleIndex() % GetColumns(); }
    // The number of visible siblings before this item.
    int GetVisibleIndex() const;
    // The distance from the top of the tree to the item's row.
    int GetTop() const;
    CCLItem* GetLastVisibleDescendant();

    // The item under a point; y counts from this item's top.
    virtual CCLItem* HitTest(int x, int y, int width);
    // Hands the painter this item's row, which starts at `top`, and the rows below it, as far as they meet `clip`.
    virtual void Draw(const RowPainter& painter, int top, const RECT& clip) const;

protected:
    CCLItem(Kind kind, uint32_t id, const CLMetrics& metrics);

    const CLMetrics& Metrics() const { return m_metrics; }
    void DrawOwnRow(const RowPainter& painter, int top, const RECT& clip) const;
    // The number of children that go before a new one.
    virtual size_t FindPlace(const CCLItem& child);
    // The distance from the bottom of this item's row to a child's.
    virtual int GetChildOffset(const CCLItem& child) const;

private:
    void IndexChildren() const;

    const CLMetrics& m_metrics;
    CCLItem* m_parent = nullptr;
    std::vector<CCLItem*> m_children;
    uint32_t m_id;
    Kind m_kind;
    bool m_visible = true;
    bool m_expanded = true;

    mutable bool m_indexed = true;
    mutable bool m_hasUnreadContact = false;
    mutable int m_activeChildren = 0;
    mutable int m_visibleIndex = 0; // kept by the parent
    mutable std::vector<CCLItem*> m_visibleChildren;
};
