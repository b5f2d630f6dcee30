#include "app/ui/dialogs/account_dialogs.h"

#include "app/services/built_in_services.h"
#include "app/ui/tab_dlg.h"

#include <algorithm>
#include <vector>

namespace {

class CAccountOptionsDlg : public RyvTabDlg {
public:
    explicit CAccountOptionsDlg(AccountId account) : m_account(account) {}

private:
    void GetPanes(PaneList& panes) override { g_ProtocolsManager->GetOptionsDlgInfo(m_account, panes); }

    // A new account opens here at once, and what the user types first is its name.
    void OnInitDialog() override
    {
        RyvTabDlg::OnInitDialog();
        // Posted, since nothing can take the focus before the dialog is shown: it passes from the tab strip to the
        // first field of the page.
        const auto current = std::ranges::find(Tabs(), GetCurrentTabId(), &TabRecord::id);
        if (current != Tabs().end())
            PostMessage(current->page->Handle(), WM_NEXTDLGCTL);
    }

    const AccountId m_account;
};

// The details of an account or of a contact, which arrive from the network while the dialog is open.
class CDetailsDlg : public RyvTabDlg {
public:
    static void Reload(uint32_t subject)
    {
        for (const CDetailsDlg* dialog : s_open) {
            if (dialog->m_subject != subject)
                continue;
            for (const TabRecord& tab : dialog->Tabs())
                tab.page->DoDataExchange(UI::Exchange::Load);
        }
    }

protected:
    explicit CDetailsDlg(uint32_t subject) : m_subject(subject) { s_open.push_back(this); }
    ~CDetailsDlg() override { std::erase(s_open, this); }

    CRyvString GetSoftKeyCap(TSoftKey key) override
    {
        return Text(key == ELeftSoftKey ? TextId::Update : TextId::Close);
    }

    // An account or a contact; their ids never coincide.
    const uint32_t m_subject;

private:
    // There can be several: a notification opens a chat above any dialog, and the chat leads to details again.
    static inline std::vector<const CDetailsDlg*> s_open;
};

class CAccountDetailsDlg : public CDetailsDlg {
public:
    explicit CAccountDetailsDlg(AccountId account) : CDetailsDlg(account) {}

private:
    void GetPanes(PaneList& panes) override { g_ProtocolsManager->GetAccountDetailsDlgInfo(m_subject, panes); }
};

class CContactDetailsDlg : public CDetailsDlg {
public:
    explicit CContactDetailsDlg(ContactId contact) : CDetailsDlg(contact) {}

private:
    void GetPanes(PaneList& panes) override
    {
        g_ProtocolsManager->GetContactDetailsDlgInfo(g_ContactListData->GetItemAccount(m_subject), m_subject, panes);
    }
};

} // namespace

void ShowAccountOptions(AccountId account, HWND parent)
{
    CAccountOptionsDlg(account).DoModal(parent);
}

void ShowAccountDetailsDlg(HWND parent, AccountId account)
{
    CAccountDetailsDlg(account).DoModal(parent);
}

void ShowContactDetails(HWND parent, ContactId contact)
{
    CContactDetailsDlg(contact).DoModal(parent);
}

void NotifyAccountDetailsDlg(AccountId account)
{
    CDetailsDlg::Reload(account);
}

void RefreshContactDetails(ContactId contact)
{
    CDetailsDlg::Reload(contact);
}
