#pragma once

#include "common/array.h"
#include "common/string.h"
#include "sdk/records.h"

#include <cstdint>
#include <optional>

// Called on the main thread after the menu has closed. `context` is what the menu was shown for: an account, a
// contact or a group. Either may be gone by then, so user data is an id to look up, not an address.
using MenuItemHandler = void (*)(uint32_t context, uintptr_t userData);

enum class MenuItemKind { Normal = 0, Separator = 1, StaticText = 2, Submenu = 3 };

inline constexpr int kNoCommand = -1;

struct CPopupMenuItem;

// A menu as plain data: any module builds one, and the program's menu window shows it. Copies are deep.
class CPopupMenu {
public:
    // A bold title row, when not empty.
    CRyvString caption;

    // These return the item's index.
    int AddItem(CPopupMenuItem item);
    int InsertItem(int index, CPopupMenuItem item);
    void RemoveItem(int index);
    template <class Predicate>
    void RemoveItemsIf(Predicate predicate)
    {
        m_items.RemoveIf(predicate);
    }

    int GetCount() const;
    bool IsEmpty() const;
    CPopupMenuItem& GetItem(int index);
    const CPopupMenuItem& GetItem(int index) const;
    const CRyvArray<CPopupMenuItem>& Items() const { return m_items; }

private:
    CRyvArray<CPopupMenuItem> m_items;
};

struct CPopupMenuItem {
    MenuItemKind kind = MenuItemKind::Normal;
    CRyvString text;
    LayeredIcon icons;
    // Without one, the menu's owner acts on the command id.
    MenuItemHandler handler = nullptr;
    int commandId = 0;
    uintptr_t userData = 0;
    CPopupMenu submenu;
    bool checked = false;

    static CPopupMenuItem Separator();
    static CPopupMenuItem StaticText(int icon, CRyvString text);
    static CPopupMenuItem Command(int icon, CRyvString text, int commandId, bool checked = false);
    static CPopupMenuItem Action(int icon, CRyvString text, MenuItemHandler handler, uintptr_t userData,
                                 bool checked = false);
    static CPopupMenuItem Submenu(int icon, CRyvString text, CPopupMenu submenu, int commandId = 0);
};

// What the user chose; as constructed, nothing.
struct MenuResult {
    MenuItemHandler handler = nullptr;
    int commandId = kNoCommand;
    uintptr_t userData = 0;

    // Calls the item's handler. False when it has none, and the command id is to be acted on.
    bool RunHandler(uint32_t context) const;
};
