/*
 * Shows the accounts in an owner-drawn list with buttons to add, set up and delete them. Each list
 * row stands for the entry of m_accounts with the same index, and every change has to keep the two
 * in step. ShowAccounts refills the list from that array, while drawing takes the text from the
 * list and the icon from the protocol manager.
 */
#include "app/services/built_in_services.h"
#include "app/ui/dialogs/account_dialogs.h"
#include "app/ui/list_row.h"
#include "app/ui/options/panes.h"
#include "app/ui/popup_menu_wnd.h"
#include "app/ui/window_helpers.h"

#include <algorithm>

namespace {

enum : int { kList = 1000, kAdd = 1001, kSettings = 1002, kDelete = 1004 };

const DialogTemplate kAccountsPane{
    130,
    {
        ListRow(kList, LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER),
        Row({ButtonCell(kAdd, TextId::AccountAdd), ButtonCell(kSettings, TextId::AccountSettings),
             ButtonCell(kDelete, TextId::AccountDelete)}),
    },
};

// Menu commands are this number plus the protocol's index, so index 2 is command 1002; Add
// subtracts it again.
constexpr int kFirstKindCommand = 1000;

// An account without a name shows its protocol followed by a fixed text; otherwise a space
// separates protocol and name.
CRyvString AccountLabel(AccountId account)
{
    const CRyvString kind = g_ProtocolsManager->GetAccountProtocol(account).displayName;
    const CRyvString name = g_ProtocolsManager->GetAccountName(account, false);
    return name.IsEmpty() ? kind + Text(TextId::EmptyName) : kind + u' ' + name;
}

// Adds, sets up and deletes accounts, at once: whichever key closes the dialog undoes none of it.
class CAccountsPan : public COptionsPan {
public:
    explicit CAccountsPan(const OptionsContext& context)
        : COptionsPan(context, TextId::Accounts, SkinImage::PrefAccounts, kAccountsPane)
    {
    }

private:
    void OnInitDialog() override;
    void Load() override;
    void OnButton(int id) override;
    void OnNotify(const NMHDR& notification) override;
    void OnDrawItem(const DRAWITEMSTRUCT& row) override;

    ListView List() const { return {Handle(), kList}; }
    void ShowAccounts(int selection);
    void Add();
    void SetUpSelected();
    void DeleteSelected();

    // By row. The manager's own list lags behind a deletion.
    CRyvArray<AccountId> m_accounts;
};

void CAccountsPan::OnInitDialog()
{
    List().AddColumn();
    ApplySkinToListView(List());
}

// Takes a fresh copy of the ids; from then on Add and DeleteSelected change that copy themselves.
void CAccountsPan::Load()
{
    m_accounts = g_ProtocolsManager->GetAccountIds();
    ShowAccounts(0);
}

void CAccountsPan::OnButton(int id)
{
    if (id == kAdd)
        Add();
    else if (id == kSettings)
        SetUpSelected();
    else if (id == kDelete)
        DeleteSelected();
}

void CAccountsPan::OnNotify(const NMHDR& notification)
{
    if (notification.code == LVN_ITEMACTIVATE)
        SetUpSelected();
}

void CAccountsPan::OnDrawItem(const DRAWITEMSTRUCT& row)
{
    BeginListRow(row, GetTextColor());
    const RECT& rect = row.rect;
    // Centres the icon in the row: from 20 to 52 with an icon 16 high, it starts at 28.
    const RECT icon = RECT::At({rect.left, (rect.top + rect.bottom - IconHeight()) / 2}, {IconWidth(), IconHeight()});
    // Indexed by row, so m_accounts must have an entry for every row that can be painted.
    SkinImages().Draw(g_ProtocolsManager->GetAccountProtocol(m_accounts[row.item]).imageIndex, row.dc, icon);
    row.dc.DrawText(List().GetItemText(row.item), {icon.right + ScaleX(2), rect.top, rect.right, rect.bottom},
                    kListRowText);
}

// The names are read here, because asking for one waits for the account, and painting must not.
void CAccountsPan::ShowAccounts(int selection)
{
    List().DeleteAllItems();
    for (const AccountId account : m_accounts)
        List().AddItem({AccountLabel(account).CStr()});
    List().Select(selection);
}

void CAccountsPan::Add()
{
    CPopupMenu menu;
    for (int index = 0; index < g_ProtocolsManager->GetProtocolCount(); ++index) {
        const ProtocolKindInfo kind = g_ProtocolsManager->GetProtocolByIndex(index);
        menu.AddItem(CPopupMenuItem::Command(kind.imageIndex, kind.displayName, kFirstKindCommand + index));
    }
    // With no protocols there is nothing to choose from, so no menu opens.
    if (menu.IsEmpty())
        return;

    const POINT anchor = GetWindowRect(GetDlgItem(kAdd)).TopLeft();
    const int command = ShowPopupMenu(menu, GetWindowRect(Handle()), anchor, MenuAlign::TopRight, Handle()).commandId;
    if (command == kNoCommand)
        return;
    // The index is looked up a second time, which relies on the order of the protocols being the
    // same as when the menu was filled.
    const RYV_GUID kind = g_ProtocolsManager->GetProtocolByIndex(command - kFirstKindCommand).kind;
    // An empty id means that no account was created, and the list stays as it is.
    if (const AccountId account = g_ProtocolsManager->CreateAccount(kind)) {
        // Add returns the new entry's index, so the new row is selected, and SetUpSelected opens
        // the options for just that account.
        ShowAccounts(m_accounts.Add(account));
        SetUpSelected();
    }
}

void CAccountsPan::SetUpSelected()
{
    const int row = List().GetSelection();
    if (row < 0)
        return;
    ShowAccountOptions(m_accounts[row], Handle());
    // Labels are read only in ShowAccounts, so the list is refilled in case the name has changed.
    // The same row stays selected.
    ShowAccounts(row);
}

void CAccountsPan::DeleteSelected()
{
    const int row = List().GetSelection();
    if (row < 0)
        return;
    const AccountId account = m_accounts[row];
    // The row goes before its id, so no row is ever left without an entry in m_accounts. The
    // manager is told last, when nothing in the pane refers to the account any more.
    List().DeleteItem(row);
    m_accounts.RemoveAt(row);
    // Moves to the row above: deleting row 3 selects row 2, and deleting row 0 selects the new row
    // 0.
    List().Select(std::max(row - 1, 0));
    g_ProtocolsManager->DeleteAccount(account);
}

} // namespace

// The class is local to this source, so other code gets the pane here, as a COptionsPan that the
// caller owns.
std::unique_ptr<COptionsPan> MakeAccountsPan(const OptionsContext& context)
{
    return std::make_unique<CAccountsPan>(context);
}
