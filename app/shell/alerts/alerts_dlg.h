#pragma once

#include "app/ui/alert_items.h"
#include "app/ui/dialogs/ok_cancel_dlg.h"

// The list of the three alerts, which plays each as it is selected. It edits a copy, for the caller to take after IDOK.
class CAlertsDlg final : private COkCancelDlg {
public:
    explicit CAlertsDlg(CRyvArray<AlertItem> items);

    int DoModal(HWND parent);
    const CRyvArray<AlertItem>& GetItems() const { return m_items; }

private:
    void OnInitDialog() override;
    void OnNotify(const NMHDR& notification) override;
    CRyvString GetSoftKeyCap(TSoftKey key) override;
    void OnSoftKey(TSoftKey key) override;
    void ShowMenu();
    void ChangeSelected();
    AlertItem* Selected();

    CRyvArray<AlertItem> m_items;
    // The first selection is not the user's.
    bool m_previews = false;
};
