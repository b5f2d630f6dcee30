#pragma once

#include <memory>
#include <string>

#include "app/msgwnd/history/history_file.h"
#include "app/msgwnd/log_view.h"
#include "common/ui/dlg.h"

// Shows all that is stored for one contact, and searches, exports or deletes it.
class CHistoryDlg : public Skinned<UI::CRyvWMUI_BigDlg> {
public:
    CHistoryDlg(HistoryContact contact, const CMsgWndSettings& settings);

    int DoModal(HWND parent);

private:
    void OnInitDialog() override;
    void OnScreenSizeChanged() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(int code, int id, HWND control) override;
    CRyvString GetSoftKeyCap(TSoftKey key) override;
    void OnSoftKey(TSoftKey key) override;

    std::optional<LRESULT> FindTextWndProc(UINT message, WPARAM wParam);
    void ToggleFindPanel();
    void Find();
    void ShowMenu();
    void LoadHistory();
    void SaveLogAsText();

    const HistoryContact m_contact;
    const CMsgWndSettings& m_settings;
    std::unique_ptr<CMsgLogView> m_log;
    int m_count = 0;
    bool m_findShown = false;
    std::u16string m_lastFind;
    std::optional<HWND> m_previousScrollTarget;
};
