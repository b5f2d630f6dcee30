#include "app/msgwnd/msg_window.h"

#include "app/msgwnd/history/history_contact.h"
#include "app/msgwnd/history_dlg.h"
#include "app/msgwnd/smilies_dlg.h"
#include "app/msgwnd/volume_keys.h"
#include "app/ui/global_settings.h"

namespace {

constexpr int kToolbarHeight = 25; // at 96 dpi

CChatPage& PageOf(const TabRecord& tab)
{
    return static_cast<CChatPage&>(*tab.page);
}

} // namespace

std::unique_ptr<CMsgWindow> CreateMsgWindow(HWND mainWindow, IMsgWindowOwner& owner)
{
    auto window = std::make_unique<CMsgWindow>(owner);
    window->Create(mainWindow);
    return window;
}

void ShowHistoryDlg(CMsgWindow& window, HWND parent, ContactId contact)
{
    CHistoryDlg(GetHistoryContact(contact), window.GetSettings()).DoModal(parent);
}

CMsgWindow::CMsgWindow(IMsgWindowOwner& owner) : m_owner(owner) {}

// The pages refer to the settings, which go before the tab strip does.
CMsgWindow::~CMsgWindow()
{
    AppResources().SetMessageWindow(nullptr, nullptr);
    SetScrollTargetWindow(nullptr);
    Close();
}

void CMsgWindow::OnInitDialog()
{
    CTabStripDlg::OnInitDialog();
    SetWindowText(Handle(), Text(TextId::Messages));
    // Before the toolbar looks at the pack, which may finish loading at any moment.
    AppResources().SetMessageWindow(Handle(), [this] { DropAllSmilies(); });
    UpdateToolbar();
    if (m_settings.volumeForScroll)
        SetScrollTargetWindow(Handle());
}

CChatPage* CMsgWindow::FindPage(ContactId contact) const
{
    const TabRecord* tab = FindTab(contact);
    return tab ? &PageOf(*tab) : nullptr;
}

ContactId CMsgWindow::GetCurrentContact() const
{
    const TabId id = GetCurrentTabId();
    return id == kNoTab ? 0 : id;
}

void CMsgWindow::AddTab(ContactId contact, const CRyvString& caption, const LayeredIcon& icon)
{
    InsertTab(contact, CreateChatPage(Handle(), m_settings, *this), caption, icon);
    SelectTab(contact);
}

void CMsgWindow::AddMessage(ContactId contact, const MessageLine& line)
{
    AddMessages(contact, {line});
}

void CMsgWindow::AddMessages(ContactId contact, const CRyvArray<MessageLine>& lines)
{
    CChatPage* page = FindPage(contact);
    if (!page || lines.IsEmpty())
        return;
    page->GetLog().AddMessages(lines);
    if (IsVisible() && contact == GetCurrentContact())
        m_owner.TabRead(*this, contact);
    else
        StartTabBlink(contact, lines[lines.GetCount() - 1].stateIcon);
}

void CMsgWindow::SetMessageState(ContactId contact, uint32_t messageId, int stateIcon)
{
    if (CChatPage* page = FindPage(contact))
        page->GetLog().SetMessageState(messageId, stateIcon);
}

void CMsgWindow::Show(bool show)
{
    if (show != IsVisible() && (!show || GetCurrentPage()))
        CTabStripDlg::Show(show);
}

void CMsgWindow::Close()
{
    Show(false);
    RemoveAllTabs();
}

void CMsgWindow::SendInput()
{
    CChatPage* page = GetCurrentPage();
    const std::optional<CRyvString> text = page ? page->GetInputText() : std::nullopt;
    if (text && m_owner.SendText(*this, GetCurrentContact(), *text))
        page->ClearInput();
}

void CMsgWindow::InsertSmiley(int smiley)
{
    if (CChatPage* page = GetCurrentPage()) {
        page->InsertSmiley(smiley);
        SetFocus(*page);
    }
}

void CMsgWindow::OpenSmiliesPicker()
{
    const ContactId contact = GetCurrentContact();
    const std::optional<int> smiley = RunSmiliesDlg(Handle(), m_settings.dlgCompactMode);
    CChatPage* page = FindPage(contact);
    if (!smiley || !page)
        return;
    page->InsertSmiley(*smiley);
    if (m_toolbar)
        m_toolbar->GetStrip().PushRecentSmiley(*smiley);
}

void CMsgWindow::DropAllSmilies()
{
    for (const TabRecord& tab : Tabs())
        PageOf(tab).GetLog().DropSmilies();
    if (m_toolbar)
        m_toolbar->GetStrip().Reset();
}

void CMsgWindow::OnSettingsChanged(SettingsChange change)
{
    if (change != SettingsChange::Language)
        return;
    SetWindowText(Handle(), Text(TextId::Messages));
    SetSoftKeys();
}

void CMsgWindow::OnMsgWndSettingsChanged(MsgWndChange change)
{
    switch (change) {
    case MsgWndChange::Formatting:
    case MsgWndChange::Editor:
        m_settings.MakeFonts();
        for (const TabRecord& tab : Tabs())
            PageOf(tab).OnMsgWndSettingsChanged(change);
        break;
    case MsgWndChange::Toolbar: UpdateToolbar(); break;
    case MsgWndChange::SoftKeys: SetSoftKeys(); break;
    case MsgWndChange::Replies: break;
    }
}

int CMsgWindow::GetBottomReserve()
{
    return m_toolbar ? ScaleY(kToolbarHeight) : 0;
}

RECT CMsgWindow::GetToolbarRect() const
{
    RECT rect = ClientRect();
    rect.top = rect.bottom - ScaleY(kToolbarHeight);
    return rect;
}

void CMsgWindow::UpdateToolbar()
{
    if (!m_settings.showToolbar)
        m_toolbar.reset();
    else if (m_toolbar)
        m_toolbar->Layout();
    else
        m_toolbar = CreateMsgToolbar(Handle(), GetToolbarRect(), m_settings, *this);
    Relayout();
}

void CMsgWindow::OnScreenSizeChanged()
{
    if (m_toolbar)
        m_toolbar->MoveAndResize(GetToolbarRect());
    CTabStripDlg::OnScreenSizeChanged();
}

void CMsgWindow::OnActivate(bool active)
{
    CTabStripDlg::OnActivate(active);
    if (active)
        SHFullScreen(Handle(), GlobalSettings().GlobFullScreen);
}

LRESULT CMsgWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CChatPage* page = GetCurrentPage(); page && message == WM_VSCROLL && page->IsVisible())
        SendMessage(*page, message, wParam, lParam);
    else if (message == kSmiliesLoadedMessage && m_toolbar)
        m_toolbar->GetStrip().Fill();
    return CTabStripDlg::OnMessage(message, wParam, lParam);
}

void CMsgWindow::OnChar(char16_t character)
{
    if (CChatPage* page = GetCurrentPage(); page && character != u'\t')
        SendMessage(*page, WM_CHAR, character);
}

void CMsgWindow::OnTabSelected()
{
    if (const ContactId contact = GetCurrentContact())
        m_owner.TabRead(*this, contact);
}
