#pragma once

#include "app/ui/skinned.h"
#include "common/ui/dlg.h"

// Asks for the name of a group or a contact. It cannot be confirmed empty.
class CTextInputDlg final : public Skinned<UI::CRyvWMUI_BigDlg> {
public:
    explicit CTextInputDlg(CRyvString text) : m_text(std::move(text)) {}

    // IDOK or IDCANCEL.
    int DoModal(HWND parent);
    const CRyvString& GetText() const { return m_text; }

private:
    void OnInitDialog() override;
    bool DoDataExchange(UI::Exchange direction) override;
    CRyvString GetSoftKeyCap(TSoftKey key) override;
    void OnSoftKey(TSoftKey key) override;
    void OnCommand(int code, int id, HWND control) override;

    CRyvString m_text;
};
