/*
 * Builds the popup menu of an account, a group or a contact, shows it and carries out the choice.
 * The constructor copies the ids and the name it needs, adds the built-in items for the item's
 * kind and then lets the protocols manager add more. Run shows the result. A choice is handled
 * either by the menu item's own handler, as for moving a contact, or by Execute, which switches on
 * the command id. Commands work from the stored ids, because the tree may have changed while the
 * menu was open.
 */
#include "app/shell/cl_item_menu.h"

#include "app/services/built_in_services.h"
#include "app/services/contact_lookup.h"
#include "app/shell/text_input_dlg.h"
#include "app/ui/dialogs/account_dialogs.h"
#include "app/ui/popup_menu_wnd.h"
#include "app/ui/window_helpers.h"
#include "sdk/list_menu_commands.h"

namespace {

// The submenu item itself has the number kMoveToGroup, so the groups in it start one higher.
constexpr int kFirstMoveCommand = contact_menu::kMoveToGroup + 1;

// The handler of the items in the submenu. Run passes the contact's id through RunHandler, and the
// group's id is the value stored with the menu item.
void MoveToGroup(ContactId contact, uintptr_t group)
{
    g_ProtocolsManager->MoveContact(g_ContactListData->GetItemAccount(contact), contact, static_cast<ContactId>(group));
}

} // namespace

// Kinds without a case leave the menu empty and the account at 0.
CCLItemMenu::CCLItemMenu(CCLCtrl& list, const CCLItem& item) : m_list(list), m_id(item.GetId())
{
    switch (item.GetKind()) {
    case CCLItem::Kind::Account:
        m_account = m_id;
        BuildAccountMenu();
        break;
    case CCLItem::Kind::Group:
        // A group's account is its parent, so a group item must be in the tree when its menu is
        // built.
        m_account = item.GetParent()->GetId();
        m_name = static_cast<const CCLGroupItem&>(item).GetName();
        BuildGroupMenu();
        break;
    case CCLItem::Kind::Contact: {
        const CLContact& contact = static_cast<const CCLContactItem&>(item).GetContact();
        // Taken from the contact's own record, so it does not matter which item holds the row.
        m_account = contact.account;
        m_name = contact.name;
        BuildContactMenu(contact);
        break;
    }
    default: break;
    }
}

void CCLItemMenu::Run(POINT anchor, MenuAlign align)
{
    const HWND owner = m_list.Parent();
    const MenuResult choice = ShowPopupMenu(m_menu, GetWindowRect(owner), anchor, align, owner);
    // Execute gets the choices that no handler has dealt with. A command id that it has no case
    // for does nothing.
    if (!choice.RunHandler(m_id))
        Execute(choice);
}

void CCLItemMenu::BuildAccountMenu()
{
    using namespace root_menu;
    Add(kOpenGroups, SkinImage::OpenAllGroups, TextId::AccountOpenGroups);
    Add(kCloseGroups, SkinImage::CloseAllGroups, TextId::AccountCloseGroups);
    AddSeparator(kGroupSeparator);
    Add(kCreateGroup, SkinImage::CreateGroup, TextId::AccountCreateGroup);
    AddSeparator(kSettingsSeparator);
    Add(kNetworkSettings, SkinImage::AccountSettings, TextId::NetworkSettings);

    // The manager is called after the built-in items are in place and numbered, so that
    // NumberPlugInItems can tell the additions by their missing ids.
    g_ProtocolsManager->InitRootMenu(m_account, m_menu);
    NumberPlugInItems(kNetworkSettings + 1);
}

void CCLItemMenu::BuildGroupMenu()
{
    using namespace group_menu;
    Add(kOpenGroups, SkinImage::OpenAllGroups, TextId::GroupOpenGroups);
    Add(kCloseGroups, SkinImage::CloseAllGroups, TextId::GroupCloseGroups);
    AddSeparator(kEditSeparator);
    Add(kCreateGroup, SkinImage::CreateGroup, TextId::GroupCreateGroup);
    // Group 0 stands for contacts that are not in the list, so it gets no rename command.
    if (m_id != 0)
        Add(kRenameGroup, SkinImage::RenameGroup, TextId::RenameGroup);
    Add(kDeleteGroup, SkinImage::DeleteGroup, TextId::DeleteGroup);

    g_ProtocolsManager->InitGroupMenu(m_account, m_id, m_menu);
    NumberPlugInItems(kDeleteGroup + 1);
}

void CCLItemMenu::BuildContactMenu(const CLContact& contact)
{
    using namespace contact_menu;
    // A contact in group 0 is not listed, and can be neither renamed nor moved to a group from
    // here.
    const bool listed = contact.group != 0;
    m_menu.caption = GetAddress(m_id) + u" - " + m_name;
    Add(kSendMessage, SkinImage::MessageOut, TextId::SendMessage);
    AddSeparator(kDetailsSeparator);
    Add(kDetails, SkinImage::UserDetails, TextId::ContactDetails);
    Add(kHistory, SkinImage::History, TextId::MessageHistory);
    Add(kCopyName, SkinImage::Copy, TextId::CopyContactName);
    AddSeparator(kEditSeparator);
    if (listed)
        Add(kRename, SkinImage::RenameContact, TextId::RenameContact);
    Add(kDelete, SkinImage::DeleteContact, TextId::DeleteContact);
    if (listed)
        AddMoveToGroupItems(contact);

    g_ProtocolsManager->InitContactMenu(m_account, m_id, m_menu);
}

// Offers the groups of the contact's own account as targets.
void CCLItemMenu::AddMoveToGroupItems(const CLContact& contact)
{
    CPopupMenu groups;
    for (const CCLItem* group : m_list.m_tree.FindAccountItem(m_account)->GetChildren()) {
        // Moving to group 0 or to the group that already holds the contact would make no sense.
        if (group->GetId() == 0 || group->GetId() == contact.group)
            continue;
        const CRyvString& name = static_cast<const CCLGroupItem*>(group)->GetName();
        auto item = CPopupMenuItem::Action(kNoImage, name, MoveToGroup, group->GetId());
        // Numbers follow the offered groups, not the skipped ones. With groups 5, 7 and 9 and a
        // contact in 7, group 5 gets kFirstMoveCommand and group 9 the number after it.
        item.commandId = kFirstMoveCommand + groups.GetCount();
        groups.AddItem(std::move(item));
    }
    // With no other group to move to, the submenu is left out.
    if (!groups.IsEmpty()) {
        m_menu.AddItem(CPopupMenuItem::Submenu(SkinImage::MoveToGroup, Text(TextId::MoveToGroup), std::move(groups),
                                               contact_menu::kMoveToGroup));
    }
}

void CCLItemMenu::Add(int command, int icon, TextId text)
{
    m_menu.AddItem(CPopupMenuItem::Command(icon, Text(text), command));
}

// Accounts find the separators that they remove by their ids.
void CCLItemMenu::AddSeparator(int command)
{
    // An id other than 0 also keeps NumberPlugInItems from taking the separator for an added item.
    m_menu.GetItem(m_menu.AddItem(CPopupMenuItem::Separator())).commandId = command;
}

// Gives consecutive numbers to the items that still have id 0, and leaves the others as they are.
// Three such items get firstCommand, firstCommand + 1 and firstCommand + 2.
void CCLItemMenu::NumberPlugInItems(int firstCommand)
{
    for (int i = 0; i < m_menu.GetCount(); ++i) {
        if (m_menu.GetItem(i).commandId == 0)
            m_menu.GetItem(i).commandId = firstCommand++;
    }
}

void CCLItemMenu::Execute(const MenuResult& choice)
{
    // One switch serves the three menus, so the ids used here must differ across their namespaces;
    // two equal case labels would not compile.
    switch (choice.commandId) {
    case root_menu::kOpenGroups:
    case root_menu::kCloseGroups: ExpandGroups(choice.commandId == root_menu::kOpenGroups, true); break;
    case group_menu::kOpenGroups:
    case group_menu::kCloseGroups: ExpandGroups(choice.commandId == group_menu::kOpenGroups, false); break;
    case root_menu::kCreateGroup:
    case group_menu::kCreateGroup:
        // The new group goes into the account, also when the command came from a group's menu.
        // Cancelling the dialog yields no name and creates nothing.
        if (const auto name = AskForName({}))
            g_ProtocolsManager->CreateGroup(m_account, *name);
        break;
    case root_menu::kNetworkSettings: ShowAccountOptions(m_account, m_list.Parent()); break;
    case group_menu::kRenameGroup:
        // The dialog starts with the name as it was when the menu was built.
        if (const auto name = AskForName(m_name))
            g_ProtocolsManager->RenameGroup(m_account, m_id, *name);
        break;
    case group_menu::kDeleteGroup: g_ProtocolsManager->DeleteGroup(m_account, m_id); break;
    case contact_menu::kSendMessage: m_list.m_owner.OpenChat(m_id); break;
    case contact_menu::kDetails: ShowContactDetails(m_list.Parent(), m_id); break;
    case contact_menu::kHistory: m_list.m_owner.ShowHistory(m_id); break;
    case contact_menu::kCopyName: PutClipboardText(GetAddress(m_id)); break;
    case contact_menu::kRename:
        if (const auto name = AskForName(m_name))
            g_ProtocolsManager->RenameContact(m_account, m_id, *name);
        break;
    case contact_menu::kDelete: g_ProtocolsManager->DeleteContact(m_account, m_id); break;
    }
}

void CCLItemMenu::ExpandGroups(bool expanded, bool accountToo)
{
    CCLAccountItem* account = m_list.m_tree.FindAccountItem(m_account);
    // The account can be removed while the menu is open, so it is looked up afresh and may be
    // gone.
    if (!account)
        return;
    if (accountToo)
        CCLCtrl::SetExpanded(*account, expanded);
    // Hidden groups are folded or unfolded as well, so they have the new state when they show up
    // again.
    for (CCLItem* group : account->GetChildren())
        CCLCtrl::SetExpanded(*group, expanded);
    m_list.Refresh();
}

std::optional<CRyvString> CCLItemMenu::AskForName(const CRyvString& initial) const
{
    CTextInputDlg dialog(initial);
    // An accepted text is passed on unchecked; nullopt means that the user did not confirm.
    return dialog.DoModal(m_list.Parent()) == IDOK ? std::optional(dialog.GetText()) : std::nullopt;
}
