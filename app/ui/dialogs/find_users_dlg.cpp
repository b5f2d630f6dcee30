/*
 * Runs a search on an account's network and gathers the users found in a results tab. The left
 * soft key starts or stops the search by way of DoDataExchange, and Search hands the current
 * pane's tab id to the protocols manager as the kind of search. Results come back separately:
 * DeliverSearchResult passes them to the dialog in g_running, whose OnResult adds them to the pane
 * until a record without a contact ends the search.
 */
#include "app/ui/dialogs/find_users_dlg.h"

#include "app/services/built_in_services.h"
#include "app/shell/alerts/notifications_manager.h"
#include "app/ui/dialogs/search_result_pan.h"
#include "app/ui/tab_dlg.h"

#include <utility>

namespace {

// The account's search panes, one for each kind of search, and then the results.
class CFindUsersDlg : public RyvTabDlg {
public:
    CFindUsersDlg(AccountId account, std::function<void(ContactId)> openChat)
        : m_account(account), m_results(std::make_shared<CSearchResultPan>(account, std::move(openChat)))
    {
    }

    void OnResult(const FoundUserInfo& user);

private:
    void GetPanes(PaneList& panes) override;
    bool DoDataExchange(UI::Exchange direction) override;
    CRyvString GetSoftKeyCap(TSoftKey key) override;
    TCommandButton GetCommandButton() override { return ECancelButton; }
    void OnCommandButton() override { EndDialog(IDCANCEL); }

    void Search();
    void SetSearching(bool searching);

    const AccountId m_account;
    const std::shared_ptr<CSearchResultPan> m_results;
    TabId m_resultsTab = kNoTab;
    // Of the last search; the tab's id is the kind of search.
    TabId m_searchPane = kNoTab;
    bool m_searching = false;
};

void CFindUsersDlg::OnResult(const FoundUserInfo& user)
{
    // Stopping only clears this flag, so records that still come in for a stopped search are
    // dropped here.
    if (!m_searching)
        return;
    if (user.contact)
        m_results->AddResult(user);
    else
        SetSearching(false);
}

void CFindUsersDlg::GetPanes(PaneList& panes)
{
    g_ProtocolsManager->GetFindUserDlgInfo(m_account, panes);
    if (panes.panes.empty())
        return;
    // Taken before the results pane is added, the count is that pane's id: three search panes have
    // ids 0 to 2, and the results get 3. Search relies on the results being last.
    m_resultsTab = static_cast<TabId>(panes.panes.size());
    panes.panes.push_back(m_results);
}

// Storing is the left soft key, or Enter. It is always refused, so that neither closes the dialog.
bool CFindUsersDlg::DoDataExchange(UI::Exchange direction)
{
    // The same key starts and stops, in step with the caption from GetSoftKeyCap.
    if (direction == UI::Exchange::Store)
        m_searching ? SetSearching(false) : Search();
    return false;
}

CRyvString CFindUsersDlg::GetSoftKeyCap(TSoftKey key)
{
    if (key == ERightSoftKey)
        return Text(TextId::Close);
    return Text(m_searching ? TextId::Stop : TextId::Search);
}

void CFindUsersDlg::Search()
{
    // On the results tab the id is not below m_resultsTab, so the pane of the last search is kept
    // and that search can be repeated from there.
    if (GetCurrentTabId() < m_resultsTab)
        m_searchPane = GetCurrentTabId();
    if (m_searchPane == kNoTab)
        return Notifications().ShowWarning(Text(TextId::ChooseSearchTab));

    // A pane that refuses what the user typed has said why.
    if (!RyvTabDlg::DoDataExchange(UI::Exchange::Store))
        return;
    SetSearching(true);
    g_ProtocolsManager->Search(m_account, static_cast<int>(m_searchPane));
    m_results->Clear();
    SelectTab(m_resultsTab);
}

void CFindUsersDlg::SetSearching(bool searching)
{
    m_searching = searching;
    SetSoftKeys();
}

// The dialog that receives results, or null while none is open.
CFindUsersDlg* g_running = nullptr;

} // namespace

void ShowFindUsers(HWND parent, AccountId account, std::function<void(ContactId)> openChat)
{
    CFindUsersDlg dialog(account, std::move(openChat));
    // Should a second dialog open while one is running, it takes over the results, and the outer
    // one is put back afterwards. Restoring also keeps the pointer from outliving the local dialog
    // it refers to.
    CFindUsersDlg* const outer = std::exchange(g_running, &dialog);
    dialog.DoModal(parent);
    g_running = outer;
}

void DeliverSearchResult(const FoundUserInfo& user)
{
    if (g_running)
        g_running->OnResult(user);
}
