// The main menu and the menus of the status buttons.

#include "app/msgwnd/settings_dlg.h"
#include "app/services/built_in_services.h"
#include "app/shell/main_wnd.h"
#include "app/ui/dialogs/about_dlg.h"
#include "app/ui/dialogs/account_dialogs.h"
#include "app/ui/dialogs/find_users_dlg.h"
#include "app/ui/options/options_dlg.h"
#include "app/ui/popup_menu_wnd.h"

namespace {

// Builds the main menu, shows it and carries out the choice, and does the same for the menu of a
// status button. The main menu works by command ids: fixed ones for the plain items, then two runs
// from 5008 upwards that encode an index into the account list, which ShowMainMenu decodes again.
// These runs have no upper end, so a new fixed id must stay below them. A status button's menu is
// filled by the protocols manager, and its items bring their own handlers.
enum MainMenuCommand : int {
    kQuit = 5000,
    kAbout = 5002,
    kPreferences = 5003,
    kToggleOnlyOnline = 5004,
    kToggleMode = 5005,
    kDetailsSubmenu = 5006,
    kFindSubmenu = 5007,
    // One for each account to search in, then one for each account's details.
    kFirstAccountCommand = 5008,
};

void AddAccountSubmenus(CPopupMenu& menu, const CRyvArray<AccountId>& accounts)
{
    CPopupMenu find;
    CPopupMenu details;
    for (int i = 0; i < accounts.GetCount(); ++i) {
        const CRyvString name = g_ProtocolsManager->GetAccountName(accounts[i], false);
        // A nameless account is left out, but its index is still used up, so that ids keep
        // matching positions in the list. With three accounts and the second nameless, the search
        // ids are 5008 and 5010, the details ids 5011 and 5013.
        if (name.IsEmpty())
            continue;
        const int image = g_ProtocolsManager->GetAccountProtocol(accounts[i]).imageIndex;
        find.AddItem(CPopupMenuItem::Command(image, name, kFirstAccountCommand + i));
        details.AddItem(CPopupMenuItem::Command(image, name, kFirstAccountCommand + accounts.GetCount() + i));
    }
    // Both submenus are filled in step, so testing one is enough. Without them the separator is
    // left out too, and the menu does not begin with a line.
    if (find.IsEmpty())
        return;
    menu.AddItem(CPopupMenuItem::Submenu(SkinImage::Find, Text(TextId::AddFindUsers), find, kFindSubmenu));
    menu.AddItem(CPopupMenuItem::Submenu(SkinImage::MyDetails, Text(TextId::ViewMyDetails), details, kDetailsSubmenu));
    menu.AddItem(CPopupMenuItem::Separator());
}

CPopupMenu BuildMainMenu(const CRyvArray<AccountId>& accounts)
{
    CPopupMenu menu;
    const auto add = [&menu](int icon, TextId text, int command) {
        menu.AddItem(CPopupMenuItem::Command(icon, Text(text), command));
    };

    AddAccountSubmenus(menu, accounts);
    // The toggles name what a click will do, the reverse of the present setting.
    if (GlobalSettings().CLOnlyOnline)
        add(SkinImage::ShowAll, TextId::ShowOfflineContacts, kToggleOnlyOnline);
    else
        add(SkinImage::ShowOnline, TextId::HideOfflineContacts, kToggleOnlyOnline);
    if (GlobalSettings().CLMode != CContactListSettings::kSimpleMode)
        add(SkinImage::HideGroups, TextId::SimpleMode, kToggleMode);
    else
        add(SkinImage::ShowGroups, TextId::GroupMode, kToggleMode);
    add(SkinImage::Preferences, TextId::Preferences, kPreferences);
    menu.AddItem(CPopupMenuItem::Separator());
    add(SkinImage::About, TextId::About, kAbout);
    add(SkinImage::Quit, TextId::Quit, kQuit);
    return menu;
}

} // namespace

void CMainWnd::ShowMainMenu()
{
    // Fetched once, for building the menu and for decoding the answer. A second fetch might differ
    // and make an index point to another account.
    const CRyvArray<AccountId> accounts = g_ProtocolsManager->GetAccountIds();
    const int command = ShowPopupMenuAtLeft(BuildMainMenu(accounts), Handle()).commandId;

    CGlobalSettings& settings = GlobalSettings();
    switch (command) {
    case kQuit: return Quit();
    case kAbout: return ShowAbout(Handle());
    case kPreferences: return OpenOptions(false);
    case kToggleOnlyOnline:
        // The setting is changed before the contact list is told, so that the list finds the new
        // value.
        settings.CLOnlyOnline = !settings.CLOnlyOnline;
        return m_contactList->OnSettingsChanged(SettingsChange::OnlyOnline);
    case kToggleMode:
        // Whatever is not simple mode becomes simple mode, matching the test that chose the
        // caption.
        settings.CLMode = settings.CLMode == settings.kSimpleMode ? settings.kGroupsMode : settings.kSimpleMode;
        return m_contactList->OnSettingsChanged(SettingsChange::ContactListMode);
    }

    // With three accounts, 5009 gives index 1, a search in accounts[1]; 5012 gives index 4, the
    // details of accounts[4 - 3]. A result below 5008 that matched no case gives a negative index
    // and does nothing.
    const int index = command - kFirstAccountCommand;
    if (index >= accounts.GetCount())
        ShowAccountDetailsDlg(Handle(), accounts[index - accounts.GetCount()]);
    else if (index >= 0)
        ShowFindUsers(Handle(), accounts[index], [this](ContactId contact) { OpenChat(contact); });
}

void CMainWnd::OpenOptions(bool onLastPane)
{
    // Holds plain pointers to objects that this window keeps owning. The lambda opens the message
    // window's own settings over the parent it is given.
    const OptionsContext context{
        GlobalSettings(),
        {m_resources.get(), m_contactList.get(), m_msgWindow.get(), this},
        [this](HWND parent) { ShowMsgWndSettings(parent, m_msgWindow->GetSettings(), *m_msgWindow); },
    };
    ShowOptions(Handle(), context, onLastPane);
}

void CMainWnd::OnButtonClick(AccountId account, int button)
{
    CPopupMenu menu;
    g_ProtocolsManager->GetStatusMenuInfo(account, button, menu);

    RECT workArea = GetWindowRect(Handle());
    // The area ends at the top edge of the status bar, so the menu is placed above the buttons and
    // not over them.
    workArea.bottom = GetWindowRect(*m_statusBar).top;
    // If the bar gives no point for the button, the menu opens from the bottom left corner of that
    // area.
    const POINT anchor = m_statusBar->GetButtonPoint(account, button).value_or(POINT{workArea.left, workArea.bottom});
    ShowPopupMenu(menu, workArea, anchor, MenuAlign::BottomLeft, Handle()).RunHandler(account);
}
