// The message window's soft keys and its menu.

#include "app/msgwnd/msg_window.h"
#include "app/msgwnd/settings_dlg.h"
#include "app/ui/popup_menu_wnd.h"

namespace {

enum Command { kSend, kSmilies, kDetails, kHistory, kSettings, kClear, kCloseTab, kMinimize, kClose, kFirstReply };

struct MenuRow {
    int icon;
    TextId text;
    Command command;
    bool endsGroup = false;
};

constexpr MenuRow kAboveReplies[] = {
    {SkinImage::SendMessage, TextId::Send, kSend},
    {SkinImage::Smilies, TextId::Smilies, kSmilies, true},
};

constexpr MenuRow kBelowReplies[] = {
    {SkinImage::UserDetails, TextId::ContactDetails, kDetails},
    {SkinImage::History, TextId::MessageHistory, kHistory, true},
    {SkinImage::Preferences, TextId::Settings, kSettings, true},
    {SkinImage::Clear, TextId::ClearDialog, kClear},
    {SkinImage::CloseTab, TextId::CloseTab, kCloseTab},
    {SkinImage::GroupOpened, TextId::Minimize, kMinimize},
    {SkinImage::CloseMessageWindow, TextId::Close, kClose},
};

void AddRows(CPopupMenu& menu, std::span<const MenuRow> rows)
{
    for (const MenuRow& row : rows) {
        menu.AddItem(CPopupMenuItem::Command(row.icon, Text(row.text), row.command));
        if (row.endsGroup)
            menu.AddItem(CPopupMenuItem::Separator());
    }
}

} // namespace

SoftKeyAction CMsgWindow::GetAction(TSoftKey key) const
{
    return key == ELeftSoftKey ? m_settings.leftSoftKey : m_settings.rightSoftKey;
}

CRyvString CMsgWindow::GetSoftKeyCap(TSoftKey key)
{
    const auto action = static_cast<size_t>(GetAction(key));
    return action < std::size(kSoftKeyCaptions) ? Text(kSoftKeyCaptions[action]) : CRyvString();
}

void CMsgWindow::OnSoftKey(TSoftKey key)
{
    switch (GetAction(key)) {
    case SoftKeyAction::Send: SendInput(); break;
    case SoftKeyAction::Smilies: OpenSmiliesPicker(); break;
    case SoftKeyAction::Menu: ShowMenu(key); break;
    case SoftKeyAction::Minimize: Show(false); break;
    case SoftKeyAction::Close: Close(); break;
    }
}

CPopupMenu CMsgWindow::BuildMenu(ContactId contact)
{
    CPopupMenu menu;
    m_owner.AddMenuItems(*this, contact, menu);
    if (!menu.IsEmpty())
        menu.AddItem(CPopupMenuItem::Separator());
    AddRows(menu, kAboveReplies);
    AddReplyItems(menu, m_settings.replies, kFirstReply, true);
    AddRows(menu, kBelowReplies);
    return menu;
}

void CMsgWindow::ShowMenu(TSoftKey key)
{
    const ContactId contact = GetCurrentContact();
    const MenuResult result =
        (key == ELeftSoftKey ? ShowPopupMenuAtLeft : ShowPopupMenuAtRight)(BuildMenu(contact), Handle());

    // While the menu was open its tab may have been removed, or a notice may have brought up another.
    // What was chosen is meant for this contact and no other.
    if (!HasTab(contact) || result.RunHandler(contact) || result.commandId == kNoCommand)
        return;
    if (contact != GetCurrentContact())
        SelectTab(contact);
    RunCommand(result.commandId, contact);
}

void CMsgWindow::RunCommand(int command, ContactId contact)
{
    switch (command) {
    case kSend: SendInput(); break;
    case kSmilies: OpenSmiliesPicker(); break;
    case kDetails: m_owner.ShowContactDetails(*this, contact); break;
    case kHistory: ShowHistoryDlg(*this, Handle(), contact); break;
    case kSettings: ShowMsgWndSettings(Handle(), m_settings, *this); break;
    case kClear: FindPage(contact)->GetLog().Clear(); break;
    case kCloseTab: RemoveTab(contact); break;
    case kMinimize: Show(false); break;
    case kClose: Close(); break;
    default:
        if (command >= kFirstReply)
            FindPage(contact)->UseReply(command - kFirstReply);
    }
}
