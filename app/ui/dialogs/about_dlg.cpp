/*
 * Shows a modal box whose fixed parts come from a template, while OnInitDialog fills in the build
 * and the credits. The credits are put together from the program's own texts and those that each
 * protocol supplies. Only the left soft key has a caption and an effect.
 */
#include "app/ui/dialogs/about_dlg.h"

#include "app/services/built_in_services.h"
#include "app/services/version.h"
#include "app/ui/skinned.h"
#include "common/ui/dlg.h"

namespace {

enum : int { kCredits = 1056, kBuild = 1121, kTitle = 1122 };

// This is built at program start, before there is an AppResources(), so Text() cannot be called
// here.
const DialogTemplate kAboutDialog{
    155,
    u"About",
    {
        IconRow(),
        LabelRow(kProgramName, kTitle, SS_CENTER),
        LabelRow({}, kBuild, SS_CENTER),
        Row({EditCell(kCredits, ES_READONLY, kFillHeight)}),
    },
};

constexpr COLORREF kTitleColor = RGB(65, 65, 65);
// The first pair ends the current line and the second leaves an empty one; a Windows edit control
// needs both characters for a break.
constexpr std::u16string_view kBlankLine = u"\r\n\r\n";

class CAboutDlg : public Skinned<UI::CRyvWMUI_BigDlg> {
public:
    int DoModal(HWND parent) { return CRyvWMUI_BigDlg::DoModal(kAboutDialog, MainModule(), parent); }

private:
    void OnInitDialog() override;
    Brush OnCtlColor(DC& dc, HWND control) override;
    CRyvString GetSoftKeyCap(TSoftKey key) override { return key == ELeftSoftKey ? Text(TextId::Ok) : CRyvString(); }
    void OnSoftKey(TSoftKey key) override;

    void FillCreditsText();
};

void CAboutDlg::OnInitDialog()
{
    CRyvWMUI_BigDlg::OnInitDialog();
    Control(Handle(), kTitle).SetFont(Font({.lfHeight = ScaleX(24), .lfWeight = FW_BOLD, .lfFaceName = u"Tahoma"}));
    Control(Handle(), kBuild).SetText(CRyvString(u"Build: ") + CRyvString(kBuildNumber) + u" beta");
    FillCreditsText();
}

// The title keeps its own dark grey whatever the skin's text colour is, but shares the background
// with the other controls.
Brush CAboutDlg::OnCtlColor(DC& dc, HWND control)
{
    dc.SetTextColor(control == GetDlgItem(kTitle) ? kTitleColor : GetTextColor());
    return GetBkBrush();
}

void CAboutDlg::OnSoftKey(TSoftKey key)
{
    if (key == ELeftSoftKey)
        EndDialog(IDOK);
}

// The whole text is built first and set once. Each protocol adds its name on one line, then its
// extra text and authors on the next.
void CAboutDlg::FillCreditsText()
{
    CRyvString text = CRyvString(kProgramName) + u". All rights reserved." + kBlankLine;
    text += Text(TextId::LegalNotice) + kBlankLine;
    text += CRyvString(u"Written by the Ryv developers.") + kBlankLine;
    for (int index = 0; index < g_ProtocolsManager->GetProtocolCount(); ++index) {
        const ProtocolKindInfo kind = g_ProtocolsManager->GetProtocolByIndex(index);
        text += kind.displayName + u" protocol:\r\n" + kind.extraText + u' ' + kind.authors + kBlankLine;
    }
    Edit(Handle(), kCredits).SetText(text + u"Thanks to All!");
}

} // namespace

void ShowAbout(HWND parent)
{
    CAboutDlg().DoModal(parent);
}
