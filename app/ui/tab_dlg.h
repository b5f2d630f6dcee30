#pragma once

#include "app/ui/tab_strip_dlg.h"
#include "sdk/pane_list.h"

// A modal dialog of settings pages, with the soft keys Apply and Cancel. A tab's id is its pane's place in the list.
class RyvTabDlg : public CTabStripDlg {
public:
    using IPan = UI::IPan;

    // IDOK or IDCANCEL; the latter at once when there are no panes.
    int DoModal(HWND parent);

protected:
    virtual void GetPanes(PaneList& panes) = 0;

    // Replaces all tabs by what GetPanes gives now.
    void CreatePanes();

    void OnInitDialog() override;
    CRyvString GetSoftKeyCap(TSoftKey key) override;
    void OnSoftKey(TSoftKey key) override;
};
