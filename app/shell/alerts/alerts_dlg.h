#pragma once

#include "app/ui/alert_items.h"
#include "app/ui/dialogs/ok_cancel_dlg.h"

#include <functional>

// The list of the three alerts, which plays each as it is selected. It edits a copy, for the caller to take after IDOK.
class CAlertsDlg final : private COkCancelDlg {
public:
    // Plays an alert as the user selects it; by default whatever the options say.
    using Preview = std::function<void(const AlertItem&)>;

    explicit CAlertsDlg(CRyvArray<AlertItem> items, Preview preview = {});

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
    const Preview m_preview;
};
