#include "common/ui/dlg.h"

#include "platform/ui/dialog.h"

namespace UI {
namespace {

constexpr int kLeftSoftKeyCommand = 40002;
constexpr int kRightSoftKeyCommand = 40004;

DialogTexts TextsOf(const MUI::CRyvWMMUI_Controller* module)
{
    if (!module)
        return nullptr;
    return [module](int id) { return std::u16string{module->GetString(id)}; };
}

TitleButton ToTitleButton(CRyvWMUI_BigDlg::TCommandButton button)
{
    switch (button) {
    case CRyvWMUI_BigDlg::EDoneButton: return TitleButton::Ok;
    case CRyvWMUI_BigDlg::ECancelButton: return TitleButton::Cancel;
    default: return TitleButton::None;
    }
}

} // namespace

int CRyvWMUI_Dlg::DoModal(const DialogTemplate& layout, const MUI::CRyvWMMUI_Controller* module, HWND parent)
{
    return DialogBox(layout, TextsOf(module), parent, Procedure());
}

bool CRyvWMUI_Dlg::Create(const DialogTemplate& layout, const MUI::CRyvWMMUI_Controller* module, HWND parent,
                          WindowStyle style)
{
    return CreateDialog(layout, TextsOf(module), parent, style, Procedure()) != nullptr;
}

bool CRyvWMUI_Dlg::EndDialog(int result)
{
    if (result == IDOK && !DoDataExchange(Exchange::Store))
        return false;
    ::EndDialog(Handle(), result);
    return true;
}

void CRyvWMUI_Dlg::OnCreate()
{
    OnInitDialog();
    DoDataExchange(Exchange::Load);
}

LRESULT CRyvWMUI_Dlg::OnMessage(UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (message == WM_ACTIVATE)
        OnActivate(wParam != WA_INACTIVE);
    else if (message == WM_SETTINGCHANGE && wParam == SETTINGCHANGE_RESET)
        OnScreenSizeChanged();
    return 0;
}

void CRyvWMUI_Dlg::OnClose()
{
    EndDialog(IDCANCEL);
}

void CRyvWMUI_BigDlg::OnCommandButton()
{
    EndDialog(IDOK);
}

void CRyvWMUI_BigDlg::SetSoftKeys()
{
    for (const TSoftKey key : {ELeftSoftKey, ERightSoftKey})
        m_menuBar.SetCaption(key, GetSoftKeyCap(key));
}

void CRyvWMUI_BigDlg::OnInitDialog()
{
    SHInitDialog(Handle(), ToTitleButton(GetCommandButton()));
    m_menuBar = SHCreateMenuBar(Handle(), kLeftSoftKeyCommand, kRightSoftKeyCommand);
    SetSoftKeys();
}

void CRyvWMUI_BigDlg::OnCommand(int /*code*/, int id, HWND /*control*/)
{
    switch (id) {
    case IDOK:
    case IDCANCEL:
        if (GetCommandButton() == (id == IDOK ? EDoneButton : ECancelButton))
            OnCommandButton();
        else
            EndDialog(id);
        break;
    case kLeftSoftKeyCommand: OnSoftKey(ELeftSoftKey); break;
    case kRightSoftKeyCommand: OnSoftKey(ERightSoftKey); break;
    default: break;
    }
}

} // namespace UI
