/*
 * Builds menu items of each kind and keeps them in the array that a menu owns. The factories take
 * text and submenus by value and move them into the new item. What the user chose is a MenuResult,
 * which either calls a handler or leaves the command id to its holder.
 */
#include "sdk/popup_menu.h"

namespace {

// kNoImage gives no layers at all, not a layer of index -1; icon 14 gives the single layer 14.
// Fields not named here keep their defaults, among them command id 0 and no handler.
CPopupMenuItem MakeItem(MenuItemKind kind, int icon, CRyvString text)
{
    return {.kind = kind, .text = std::move(text), .icons = icon == kNoImage ? LayeredIcon() : LayeredIcon{icon}};
}

} // namespace

int CPopupMenu::AddItem(CPopupMenuItem item)
{
    return m_items.Add(std::move(item));
}

int CPopupMenu::InsertItem(int index, CPopupMenuItem item)
{
    return m_items.InsertAt(index, std::move(item));
}

void CPopupMenu::RemoveItem(int index)
{
    m_items.RemoveAt(index);
}

int CPopupMenu::GetCount() const
{
    return m_items.GetCount();
}

bool CPopupMenu::IsEmpty() const
{
    return m_items.IsEmpty();
}

CPopupMenuItem& CPopupMenu::GetItem(int index)
{
    return m_items[index];
}

const CPopupMenuItem& CPopupMenu::GetItem(int index) const
{
    return m_items[index];
}

CPopupMenuItem CPopupMenuItem::Separator()
{
    return {.kind = MenuItemKind::Separator};
}

CPopupMenuItem CPopupMenuItem::StaticText(int icon, CRyvString text)
{
    return MakeItem(MenuItemKind::StaticText, icon, std::move(text));
}

CPopupMenuItem CPopupMenuItem::Command(int icon, CRyvString text, int commandId, bool checked)
{
    CPopupMenuItem item = MakeItem(MenuItemKind::Normal, icon, std::move(text));
    item.commandId = commandId;
    item.checked = checked;
    return item;
}

CPopupMenuItem CPopupMenuItem::Action(int icon, CRyvString text, MenuItemHandler handler, uintptr_t userData,
                                      bool checked)
{
    CPopupMenuItem item = Command(icon, std::move(text), 0, checked);
    item.handler = handler;
    item.userData = userData;
    return item;
}

CPopupMenuItem CPopupMenuItem::Submenu(int icon, CRyvString text, CPopupMenu submenu, int commandId)
{
    CPopupMenuItem item = MakeItem(MenuItemKind::Submenu, icon, std::move(text));
    item.submenu = std::move(submenu);
    item.commandId = commandId;
    return item;
}

// A result as constructed gives false too, with the id kNoCommand, so a caller checks for -1
// before acting on the id.
bool MenuResult::RunHandler(uint32_t context) const
{
    if (handler)
        handler(context, userData);
    return handler != nullptr;
}
