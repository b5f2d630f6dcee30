/*
 * Fills a tab strip dialog with the panes that GetPanes lists and runs it modally.
 */
#include "app/ui/tab_dlg.h"

#include "app/ui/window_helpers.h"

int RyvTabDlg::DoModal(HWND parent)
{
    return CRyvWMUI_Dlg::DoModal(EmptyDialogTemplate(), MainModule(), parent);
}

void RyvTabDlg::OnInitDialog()
{
    // The base class comes first: it computes the page rectangle that InsertTab gives to each
    // pane.
    CTabStripDlg::OnInitDialog();
    CreatePanes();
    if (Tabs().empty())
        EndDialog(IDCANCEL);
}

void RyvTabDlg::CreatePanes()
{
    RemoveAllTabs();
    PaneList list;
    GetPanes(list);
    for (const std::shared_ptr<UI::CRyvWMUI_SettingsPan>& pane : list.panes) {
        pane->Create(Handle());
        // The number of tabs so far is the new tab's id, which gives 0, 1, 2 and makes firstPane
        // usable as an id.
        InsertTab(static_cast<TabId>(Tabs().size()), pane, pane->GetCaption(), pane->GetIcons());
    }
    SelectTab(HasTab(list.firstPane) ? list.firstPane : 0);
}

CRyvString RyvTabDlg::GetSoftKeyCap(TSoftKey key)
{
    return Text(key == ELeftSoftKey ? TextId::Apply : TextId::Cancel);
}

void RyvTabDlg::OnSoftKey(TSoftKey key)
{
    if (key == ELeftSoftKey)
        DoDataExchange(UI::Exchange::Store);
    else
        EndDialog(IDCANCEL);
}
