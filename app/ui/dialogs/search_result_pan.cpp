/*
 * Lists the users that a search has found and offers a menu of actions on them. AddResult appends
 * to m_results and to the list view together, so a row's number indexes both, and Clear empties
 * both. Painting reads the texts from m_results. Menu actions that need a contact go through
 * CurrentContact, which renews the id stored in the row if it is out of date, and opening a chat
 * goes on to ListedContact, which adds a stranger to the contact list first.
 */
#include "app/ui/dialogs/search_result_pan.h"

#include "app/services/built_in_services.h"
#include "app/ui/dialogs/account_dialogs.h"
#include "app/ui/list_row.h"
#include "app/ui/popup_menu_wnd.h"
#include "app/ui/window_helpers.h"

namespace {

constexpr int kList = 1022;

const DialogTemplate kResultPane{160, {ListRow(kList, LVS_OWNERDRAWFIXED)}};

constexpr TextId kColumns[] = {TextId::Account,  TextId::Nickname, TextId::FirstName,
                               TextId::LastName, TextId::Email,    TextId::Gender};
// A column takes a third of the list's width, so the six together are twice as wide as the view.
constexpr int kColumnsInView = 3;

enum MenuCommand { kCopyName, kSendMessage, kDetails, kClear };

// With English texts, gender 2 and age 30 give "Male - 30", an unknown gender gives "30", and age
// 0 or one above 999 leaves just the gender.
CRyvString GenderAndAge(const FoundUserInfo& user)
{
    constexpr int kFemale = 1;
    constexpr int kMale = 2;
    constexpr int kHighestAge = 999;

    CRyvString text;
    if (user.gender == kFemale || user.gender == kMale)
        text = Text(user.gender == kFemale ? TextId::Female : TextId::Male);
    if (user.age == 0 || user.age > kHighestAge)
        return text;
    return (text.IsEmpty() ? text : text + u" - ") + CRyvString::FromNumber(user.age);
}

} // namespace

CSearchResultPan::CSearchResultPan(AccountId account, std::function<void(ContactId)> openChat)
    : m_account(account), m_openChat(std::move(openChat))
{
}

void CSearchResultPan::AddResult(const FoundUserInfo& user)
{
    // The data is stored before the list gets its item, because OnDrawItem looks it up by row
    // number.
    SearchResultRow& row = m_results.emplace_back(SearchResultRow{user.contact, user.icon, {}});
    // The order has to match kColumns. The screen name must stay first: the copy command and the
    // contact lookups use the front column as the user's name.
    for (const auto& text : {user.screenName, user.nick, user.firstName, user.lastName, user.email, GenderAndAge(user)})
        row.columns.emplace_back(text.View());
    // The first result is selected on arrival; later ones leave the selection alone.
    if (List().AddItem(row.columns) == 0)
        List().Select(0);
}

void CSearchResultPan::Clear()
{
    // The rows go first, so that none is left to be painted without its data in m_results.
    List().DeleteAllItems();
    m_results.clear();
}

UI::PanTemplate CSearchResultPan::GetTemplate()
{
    return {MainModule(), kResultPane};
}

void CSearchResultPan::OnInitDialog()
{
    for (const TextId title : kColumns)
        List().AddColumn(Text(title), GetClientRect(List()).Width() / kColumnsInView);
    ApplySkinToListView(List());
}

void CSearchResultPan::OnDrawItem(const DRAWITEMSTRUCT& item)
{
    const SearchResultRow& row = m_results[item.item];
    BeginListRow(item, GetSysColor(COLOR_WINDOWTEXT));
    SkinImages().DrawIcon(row.icon, item.dc, {item.rect.left, (item.rect.top + item.rect.bottom - IconHeight()) / 2});

    RECT cell = item.rect;
    // The right edge carries the running sum of the column widths, starting from nothing. With
    // widths of 100, an icon of 16 and a margin of 2, the first text spans 18 to 100 and the
    // second 102 to 200.
    cell.right = cell.left;
    for (int column = 0; column < std::ssize(row.columns); ++column) {
        cell.left = cell.right + (column == 0 ? IconWidth() : 0) + ScaleX(2);
        cell.right += List().GetColumnWidth(column);
        item.dc.DrawText(row.columns[column], cell, kListRowText);
    }
}

void CSearchResultPan::OnNotify(const NMHDR& notification)
{
    if (notification.code == GN_CONTEXTMENU)
        ShowMenu(notification.item, notification.point);
}

ListView CSearchResultPan::List() const
{
    return {Handle(), kList};
}

// Results keep arriving while the menu is open, so the row is known by its number.
void CSearchResultPan::ShowMenu(int row, POINT at)
{
    // A negative row means that the menu was opened off the rows. It then offers Clear alone, and
    // the commands that index m_results cannot be chosen.
    const bool onRow = row >= 0;
    CPopupMenu menu;
    if (onRow) {
        menu.AddItem(CPopupMenuItem::Command(SkinImage::Copy, Text(TextId::CopyContactName), kCopyName));
        menu.AddItem(CPopupMenuItem::Command(SkinImage::MessageIn, Text(TextId::SendMessage), kSendMessage));
        menu.AddItem(CPopupMenuItem::Command(SkinImage::UserDetails, Text(TextId::ContactDetails), kDetails));
        menu.AddItem(CPopupMenuItem::Separator());
        // Lets the protocol add items of its own; RunHandler deals with those below, before the
        // pane's own commands are looked at.
        g_ProtocolsManager->InitFindMenu(m_account, CurrentContact(row), menu);
    }
    menu.AddItem(CPopupMenuItem::Command(SkinImage::Clear, Text(TextId::Clear), kClear));

    const MenuResult choice = ShowPopupMenu(menu, GetWindowRect(Handle()), at, MenuAlign::TopLeft, Handle());
    // The contact is looked up again, since it may have changed while the menu was open.
    if (onRow && choice.RunHandler(CurrentContact(row)))
        return;
    switch (choice.commandId) {
    case kCopyName: PutClipboardText(m_results[row].columns.front()); break;
    case kSendMessage:
        // Zero means that the user could not be added to the list, and no chat is opened.
        if (const ContactId contact = ListedContact(row))
            m_openChat(contact);
        break;
    case kDetails: ShowContactDetails(Handle(), CurrentContact(row)); break;
    case kClear: Clear(); break;
    }
}

// Since the search, the user may have been added to the list or have written, and so have become another contact.
ContactId CSearchResultPan::CurrentContact(int row)
{
    SearchResultRow& result = m_results[row];
    auto& contacts = *g_ContactListData;
    // A listed contact that still has its account name is kept. One without a name, or a temporary
    // one, is looked up again by name, with the first column standing in for a missing name. The
    // id found is stored in the row, so later calls start from it.
    const auto name = contacts.GetItemString(result.contact, item_keys::kAccountName);
    if (!name || contacts.IsTemporaryContact(result.contact))
        result.contact = contacts.FindOrCreateTemporaryContact(m_account, name.value_or(result.columns.front()));
    return result.contact;
}

// A chat needs a contact in the list; a stranger becomes one in no group.
ContactId CSearchResultPan::ListedContact(int row)
{
    auto& contacts = *g_ContactListData;
    const ContactId found = CurrentContact(row);
    if (!contacts.IsTemporaryContact(found))
        return found;

    const ContactId added = contacts.AddContact(m_account, 0);
    if (!added)
        return 0;
    // Both names are copied before the notifications below, so that whoever handles them finds the
    // new contact already named. A value that the temporary contact lacks is filled from the first
    // column.
    for (const auto key : {item_keys::kAccountName, item_keys::kAlias})
        contacts.SetItemString(added, key, contacts.GetItemString(found, key).value_or(m_results[row].columns.front()));
    contacts.NotifyContactAdded(added);
    g_ProtocolsManager->NotifyContactAddedToNotInList(m_account, added);
    // The row now refers to the listed contact, so a second message to this user does not add
    // another one.
    return m_results[row].contact = added;
}
