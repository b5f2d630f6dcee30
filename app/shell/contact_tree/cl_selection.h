#pragma once

#include "app/shell/contact_tree/cl_item.h"

// The selected item of the contact list, and where the arrow keys take it.
class CCLSelection {
public:
    CCLItem* Get() const { return m_item; }
    void Select(CCLItem* item) { m_item = item; }
    // Selects an item as a tap does: up and down aim at its column from now on.
    void Pick(CCLItem& item);

    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();

    // Steps off an item that is about to go, to the row before it.
    void Leave(const CCLItem& item);
    // Steps out of whatever is hidden or folded away, so that keys and menus never act on a row that nobody sees.
    void LeaveHiddenRows();

private:
    void SelectParent();

    CCLItem* m_item = nullptr;
    int m_desiredColumn = 0;
};
