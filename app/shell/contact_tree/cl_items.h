#pragma once

#include "app/shell/contact_tree/cl_item.h"
#include "common/string.h"
#include "sdk/status_info.h"

#include <string>

// What the list knows of a contact. Its two items, one in each tree, share it.
struct CLContact {
    ContactId id = 0;
    AccountId account = 0;
    ContactId group = 0; // 0: not in the list
    CRyvString name;
    ContactStatusInfo status;
    bool unread = false;
    std::u16string sortKey; // the name without regard to case

    // A status of 1, connecting, is neither.
    bool IsOnline() const { return IsConnectedStatus(status.statusIndex); }
    bool IsOffline() const { return status.statusIndex == kStatusOffline; }
};

class CCLRootItem final : public CCLItem {
public:
    explicit CCLRootItem(const CLMetrics& metrics) : CCLItem(Kind::Root, 0, metrics) {}

    int GetRowHeight() const override { return 0; }
};

class CCLContactItem final : public CCLItem {
public:
    CCLContactItem(const CLContact& contact, const CLMetrics& metrics);

    const CLContact& GetContact() const { return m_contact; }
    // Positive when this contact goes behind the other: unread first, then online before offline, then by name.
    int Compare(const CCLContactItem& other) const;

    bool IsUnread() const override { return m_contact.unread; }
    bool IsActive() const override { return m_contact.unread || m_contact.IsOnline(); }
    int GetRowHeight() const override { return Metrics().contactHeight; }
    int GetColumns() const override { return Metrics().columns; }

private:
    const CLContact& m_contact;
};

// A heading with contacts below it, in as many columns as the list has.
class CCLGridItem : public CCLItem {
public:
    // A renamed contact keeps its place, which may no longer be in order.
    void OnChildRenamed() { m_searchable = false; }

    int GetTotalHeight() const override;
    CCLItem* HitTest(int x, int y, int width) override;
    void Draw(const RowPainter& painter, int top, const RECT& clip) const override;

protected:
    using CCLItem::CCLItem;

    size_t FindPlace(const CCLItem& child) override;
    int GetChildOffset(const CCLItem& child) const override;

private:
    // The children are in an order that a binary search can rely on.
    bool m_searchable = true;
};

enum class SpecialGroup : uint32_t { Online, Offline, NotInList };

// One of the three fixed groups of the simple mode.
class CCLSpecialGroupItem final : public CCLGridItem {
public:
    CCLSpecialGroupItem(SpecialGroup which, const CLMetrics& metrics);

    SpecialGroup Which() const { return SpecialGroup{GetId()}; }
};

// A group of an account. The one with id 0 holds the account's contacts that are in no group.
class CCLGroupItem final : public CCLGridItem {
public:
    CCLGroupItem(ContactId id, CRyvString name, const CLMetrics& metrics);

    const CRyvString& GetName() const { return m_name; }
    void SetName(CRyvString name) { m_name = std::move(name); }

private:
    CRyvString m_name;
};

class CCLAccountItem final : public CCLItem {
public:
    CCLAccountItem(AccountId id, CRyvString name, int kindImage, const CLMetrics& metrics);

    const CRyvString& GetName() const { return m_name; }
    void SetName(CRyvString name) { m_name = std::move(name); }
    int GetKindImage() const { return m_kindImage; }
    CCLGroupItem& GetNotInListGroup() { return m_notInList; }

protected:
    size_t FindPlace(const CCLItem& child) override;

private:
    CRyvString m_name;
    int m_kindImage;
    CCLGroupItem m_notInList;
};
