/*
 * Runs a modal dialog with one text field, which starts out with m_text and is read back into it
 * when the dialog stores its data.
 */
#include "app/shell/text_input_dlg.h"

namespace {

constexpr int kDialogId = 107;
constexpr int kTextEdit = 1026;

} // namespace

int CTextInputDlg::DoModal(HWND parent)
{
    const DialogTemplate layout{kDialogId, {EditRow(kTextEdit, u"Group name").LabelAbove()}};
    return CRyvWMUI_BigDlg::DoModal(layout, MainModule(), parent);
}

void CTextInputDlg::OnInitDialog()
{
    CRyvWMUI_BigDlg::OnInitDialog();
    SetWindowText(GetDlgItem(kTextEdit), m_text);
    SetFocus(GetDlgItem(kTextEdit));
}

// The result is false while the text is empty, which is how an empty name is refused. Only Store
// reads the field; Load leaves m_text alone.
bool CTextInputDlg::DoDataExchange(UI::Exchange direction)
{
    if (direction == UI::Exchange::Store)
        m_text = GetWindowText(GetDlgItem(kTextEdit));
    return !m_text.IsEmpty();
}

CRyvString CTextInputDlg::GetSoftKeyCap(TSoftKey key)
{
    return Text(key == ELeftSoftKey ? TextId::Ok : TextId::Cancel);
}

void CTextInputDlg::OnSoftKey(TSoftKey key)
{
    EndDialog(key == ELeftSoftKey ? IDOK : IDCANCEL);
}

void CTextInputDlg::OnCommand(int code, int id, HWND control)
{
    if (id == IDCANCEL)
        EndDialog(IDCANCEL);
    else
        CRyvWMUI_BigDlg::OnCommand(code, id, control);
}
