#include "app/msgwnd/history_dlg.h"

#include "app/msgwnd/volume_keys.h"
#include "app/shell/alerts/notifications_manager.h"
#include "app/ui/dialogs/file_dlg.h"
#include "app/ui/popup_menu_wnd.h"
#include "common/file.h"

namespace {

enum ControlId { kFindText = 1056, kFind = 1019, kWholeWord = 1064, kMatchCase = 1065, kLogSpace = 1200 };

enum Command { kRefresh = 1, kDelete, kSaveAs, kClose };

const DialogTemplate kHistoryDialog{
    153,
    TextId::History,
    {
        Row(TextId::FindText, {EditCell(kFindText), ButtonCell(kFind, u"->").Weight(0)}).Hidden(),
        Row({CheckCell(kWholeWord, TextId::WholeWord), CheckCell(kMatchCase, TextId::MatchCase)}).Hidden(),
        SpaceRow(kLogSpace),
    }};

} // namespace

CHistoryDlg::CHistoryDlg(HistoryContact contact, const CMsgWndSettings& settings)
    : m_contact(std::move(contact)), m_settings(settings)
{
}

int CHistoryDlg::DoModal(HWND parent)
{
    const int result = Skinned::DoModal(kHistoryDialog, MainModule(), parent);
    if (m_previousScrollTarget)
        SetScrollTargetWindow(*m_previousScrollTarget);
    return result;
}

void CHistoryDlg::OnInitDialog()
{
    Skinned::OnInitDialog();
    m_log = CreateMsgLogView(Handle(), ClientRect(), m_settings, nullptr, LogMode::History);
    SubclassWindow(GetDlgItem(kFindText),
                   [this](UINT message, WPARAM wParam, LPARAM) { return FindTextWndProc(message, wParam); });
    if (m_settings.volumeForScroll)
        m_previousScrollTarget = SetScrollTargetWindow(Handle());
    LoadHistory();
}

void CHistoryDlg::OnScreenSizeChanged()
{
    m_log->MoveAndResize(m_findShown ? GetWindowPlacement(GetDlgItem(kLogSpace)) : ClientRect());
}

void CHistoryDlg::LoadHistory()
{
    const WaitCursor busy;
    m_log->Clear();
    CRyvArray<MessageLine> lines;
    CHistoryFile::ReadAll(m_contact, m_settings.yourName, lines);
    m_count = lines.GetCount();
    m_log->AddMessages(lines);
}

LRESULT CHistoryDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL)
        SendMessage(*m_log, message, wParam, lParam);
    return Skinned::OnMessage(message, wParam, lParam);
}

void CHistoryDlg::OnCommand(int code, int id, HWND control)
{
    if (id == kFind && code == BN_CLICKED)
        Find();
    Skinned::OnCommand(code, id, control);
}

// Enter in the text searches, where it would otherwise close the dialog.
std::optional<LRESULT> CHistoryDlg::FindTextWndProc(UINT message, WPARAM wParam)
{
    if (message == WM_GETDLGCODE)
        return DLGC_WANTCHARS;
    if (message != WM_KEYDOWN || wParam != VK_RETURN)
        return std::nullopt;
    Find();
    return 0;
}

void CHistoryDlg::Find()
{
    const std::u16string text = Edit(Handle(), kFindText).GetText();
    if (text.empty())
        return;
    const FindOptions options{CheckBox(Handle(), kWholeWord).IsChecked(), CheckBox(Handle(), kMatchCase).IsChecked()};
    if (std::exchange(m_lastFind, text) == text)
        m_log->FindNext(text, options);
    else
        m_log->FindFirst(text, options);
}

CRyvString CHistoryDlg::GetSoftKeyCap(TSoftKey key)
{
    if (key == ERightSoftKey)
        return Text(TextId::Menu);
    return Text(m_findShown ? TextId::HideFindPanel : TextId::ShowFindPanel);
}

void CHistoryDlg::OnSoftKey(TSoftKey key)
{
    if (key == ELeftSoftKey)
        ToggleFindPanel();
    else
        ShowMenu();
}

void CHistoryDlg::ToggleFindPanel()
{
    m_findShown = !m_findShown;
    for (const int id : {kFindText, kFind, kWholeWord, kMatchCase})
        Control(Handle(), id).Show(m_findShown);
    OnScreenSizeChanged();
    SetFocus(m_findShown ? GetDlgItem(kFindText) : m_log->Handle());
    SetSoftKeys();
}

void CHistoryDlg::ShowMenu()
{
    CPopupMenu menu;
    menu.AddItem(CPopupMenuItem::StaticText(SkinImage::History, Text(TextId::Total) + CRyvString(m_count)));
    menu.AddItem(CPopupMenuItem::Separator());
    menu.AddItem(CPopupMenuItem::Command(SkinImage::Update, Text(TextId::HistoryRefresh), kRefresh));
    menu.AddItem(CPopupMenuItem::Command(SkinImage::Delete, Text(TextId::HistoryDelete), kDelete));
    menu.AddItem(CPopupMenuItem::Command(SkinImage::SaveAs, Text(TextId::SaveAs), kSaveAs));
    menu.AddItem(CPopupMenuItem::Separator());
    menu.AddItem(CPopupMenuItem::Command(SkinImage::Quit, Text(TextId::Close), kClose));

    switch (ShowPopupMenuAtRight(menu, Handle()).commandId) {
    case kRefresh: LoadHistory(); break;
    case kDelete:
        // What could not be deleted stays in view.
        CHistoryFile::Delete(m_contact);
        LoadHistory();
        break;
    case kSaveAs: SaveLogAsText(); break;
    case kClose: EndDialog(IDCANCEL); break;
    }
}

void CHistoryDlg::SaveLogAsText()
{
    constexpr char16_t kByteOrderMark = u'\uFEFF';
    const auto path = ChooseFile(Handle(), u"*.txt;", FileDlgMode::Save);
    if (path && !platform::ReplaceFile(*path, AsBytes(CRyvString(kByteOrderMark + m_log->GetAllText()).ToUtf8())))
        Notifications().ShowWarning(Text(TextId::FileNotSaved));
}
