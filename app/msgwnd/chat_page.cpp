/*
 * Runs one conversation's page: OnInitDialog creates the log, the input box and the Send button,
 * and messages for the input box pass through InputWndProc before the edit control sees them. The
 * page does not send anything itself. Enter, the button and an immediate reply call the owner's
 * RequestSend, and GetInputText and ClearInput give access to the text. A change in the number of
 * lines leads through FitInputHeight, which works out m_inputHeight, to Layout, which places the
 * three children by it.
 */
#include "app/msgwnd/chat_page.h"

#include <algorithm>

#include "app/msgwnd/focus.h"
#include "app/ui/image_button.h"
#include "app/ui/popup_menu_wnd.h"
#include "app/ui/window_helpers.h"

namespace {

constexpr int kInputId = 1000;

// At 96 dpi.
constexpr int kSendButtonWidth = 40;
constexpr int kLeastLogHeight = 20;

// Replies are numbered from kFirstReply upwards without a limit, so it has to stay last: a command
// placed after it would share its number with a reply.
enum Command { kCut, kCopy, kCopyAll, kPaste, kFirstReply };

// Never less than 1, because FitInputHeight divides by it.
int LinePitch(const Font& font)
{
    return std::max(font.Height() + font.ExternalLeading(), 1);
}

} // namespace

std::unique_ptr<CChatPage> CreateChatPage(HWND parent, const CMsgWndSettings& settings, IChatPageOwner& owner)
{
    auto page = std::make_unique<CChatPage>(settings, owner);
    // The window is created once the object is complete, so virtual handlers called meanwhile
    // reach CChatPage.
    page->CreateEmpty(parent);
    return page;
}

void AddReplyItems(CPopupMenu& menu, const CRyvArray<CRyvString>& replies, int firstCommand, bool inSubmenu)
{
    if (replies.IsEmpty())
        return;
    CPopupMenu submenu;
    for (int i = 0; i < replies.GetCount(); ++i)
        (inSubmenu ? submenu : menu).AddItem(CPopupMenuItem::Command(kNoImage, replies[i], firstCommand + i));
    if (inSubmenu)
        menu.AddItem(CPopupMenuItem::Submenu(SkinImage::Reply, Text(TextId::Reply), std::move(submenu)));
    menu.AddItem(CPopupMenuItem::Separator());
}

CChatPage::CChatPage(const CMsgWndSettings& settings, IChatPageOwner& owner) : m_settings(settings), m_owner(owner) {}

// The children's last messages must not reach a page that is half gone.
CChatPage::~CChatPage()
{
    AbandonWindow(Handle());
}

void CChatPage::OnInitDialog()
{
    m_log = CreateMsgLogView(Handle(), ClientRect(), m_settings, this, LogMode::Chat);
    m_input = MultiLineEdit(
        CreateControl(ControlKind::Edit, Handle(), kInputId, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_MULTILINE));
    SubclassWindow(m_input, std::bind_front(&CChatPage::InputWndProc, this));
    // The button comes last, since OnWindowPosChanged and OnCommand take a null m_sendButton to
    // mean that the children are not ready. The call below then sets the font and does the layout
    // that was passed over until now.
    m_sendButton = CreateImageButton(Handle(), {}, SkinImage::SendMessage);
    OnMsgWndSettingsChanged(MsgWndChange::Editor);
}

std::optional<CRyvString> CChatPage::GetInputText() const
{
    std::u16string text = m_input.GetText();
    if (text.empty())
        return std::nullopt;
    // "hi\r\n" and "hi\n" both give "hi". A lone line break gives an empty string, which is not
    // the same to the caller as nullopt.
    if (text.ends_with(u'\n'))
        text.resize(text.size() - (text.ends_with(u"\r\n") ? 2 : 1));
    return text;
}

void CChatPage::ClearInput()
{
    m_input.SetText(u"");
}

void CChatPage::ReplaceSelection(std::u16string_view text)
{
    m_input.ReplaceSelection(text);
}

void CChatPage::InsertSmiley(int smiley)
{
    ReplaceSelection(Smilies().GetCode(smiley));
}

void CChatPage::UseReply(int index)
{
    if (m_settings.replies.IsEmpty())
        return;
    ReplaceSelection(m_settings.replies[index]);
    if (m_settings.sendRepliesImmediately)
        m_owner.RequestSend();
}

void CChatPage::OnMsgWndSettingsChanged(MsgWndChange change)
{
    if (change == MsgWndChange::Formatting) {
        m_log->Relayout();
    } else if (change == MsgWndChange::Editor) {
        m_input.SetFont(m_settings.GetInputFont());
        // Another font has another line pitch, so the input's height is worked out again as if the
        // page had been resized.
        OnWindowPosChanged({.sized = true});
    }
}

void CChatPage::OnWindowPosChanged(const WINDOWPOS& change)
{
    if (!change.sized || !m_sendButton)
        return;
    // The number of lines depends on the width.
    Layout();
    // This ends in a second Layout, with the height that the new line count gives.
    FitInputHeight();
}

void CChatPage::FitInputHeight()
{
    // With a pitch of 16 for both fonts, borders of 1 and a client height of 300 at 96 dpi, the
    // frame is 2 + 8 = 10 and (300 - 20 - 10) / 16 = 16 lines fit. Seven lines of text under a
    // maxLine of 5 then show 5 lines with a scroll bar, 90 pixels high. One line is kept even
    // where none fits.
    const int pitch = LinePitch(m_settings.GetInputFont());
    const int frame = 2 * GetSystemMetrics(SM_CYBORDER) + std::min(pitch, LinePitch(Font())) / 2;
    const int linesThatFit = (GetClientHeight() - ScaleY(kLeastLogHeight) - frame) / pitch;

    m_lineCount = m_input.GetLineCount();
    const int lines = std::max(std::min({m_lineCount, m_settings.maxLine, linesThatFit}), 1);
    m_input.ShowScrollBar(lines < m_lineCount);
    m_inputHeight = frame + lines * pitch;
    Layout();
}

// Neighbours overlap by their borders.
void CChatPage::Layout()
{
    const RECT client = ClientRect();
    const int border = ScaleY(1);
    const int inputTop = client.bottom - m_inputHeight;
    const int buttonLeft = client.right - ScaleX(kSendButtonWidth);

    // For a client of 400 by 300 at 96 dpi and an input height of 90, the log ends at 211 while
    // the input starts at 210, and the input ends at 361 while the button starts at 360.
    m_log->MoveAndResize({0, 0, client.right, inputTop + border});
    MoveWindow(m_input, {0, inputTop, m_settings.showSendButton ? buttonLeft + border : client.right, client.bottom});
    m_sendButton->MoveAndResize({buttonLeft, inputTop, client.right, client.bottom});
    ShowWindow(*m_sendButton, m_settings.showSendButton);
}

LRESULT CChatPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL)
        SendMessage(*m_log, message, wParam, lParam);
    return Skinned::OnMessage(message, wParam, lParam);
}

void CChatPage::OnCommand(int code, int, HWND control)
{
    if (!m_sendButton)
        return;
    // m_lineCount is the count at the last fitting, so typing within a line causes no new layout.
    if (control == m_input && code == EN_CHANGE && m_input.GetLineCount() != m_lineCount)
        FitInputHeight();
    else if (control == m_sendButton->Handle() && code == BN_CLICKED)
        m_owner.RequestSend();
}

void CChatPage::OnChar(char16_t character)
{
    // Taking the focus moves the caret to the end of the text, see InputWndProc, so the character
    // is added there.
    m_input.Focus();
    SendMessage(m_input, WM_CHAR, character);
}

void CChatPage::OnSetFocus(HWND)
{
    m_input.Focus();
}

Brush CChatPage::OnCtlColor(DC& dc, HWND)
{
    dc.SetTextColor(GetSkinColor(SkinColorIndex::EditingText));
    return SkinBrush();
}

std::optional<LRESULT> CChatPage::InputWndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    bool handled = false;
    switch (message) {
    // Without these codes, dialog keyboard handling would take Tab and the arrows before
    // OnInputKey could see them.
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTTAB | DLGC_WANTARROWS;
    // Not marked as handled, so the edit control still gets the message.
    case WM_SETFOCUS: m_input.MoveCaretToEnd(); break;
    case WM_CONTEXTMENU:
        ShowInputMenu(PointFromParam(lParam));
        handled = true;
        break;
    case WM_KEYDOWN: handled = OnInputKey(static_cast<int>(wParam)); break;
    case WM_CHAR: handled = OnInputChar(static_cast<char16_t>(wParam)); break;
    }
    return handled ? std::optional<LRESULT>(0) : std::nullopt;
}

bool CChatPage::OnInputKey(int key)
{
    // The ends of the text are tested before its first and last line. Up from the middle of the
    // first line therefore goes to the start, and only the next Up leaves the input.
    if (key == VK_TAB)
        PassFocus(Handle(), TabKeyStep());
    else if ((key == VK_RIGHT || key == VK_DOWN) && m_input.IsCaretAtEnd())
        PassFocus(Handle(), FocusStep::Next);
    else if ((key == VK_LEFT || key == VK_UP) && m_input.IsCaretAtStart())
        PassFocus(Handle(), FocusStep::Previous);
    else if (key == VK_UP && m_input.IsCaretOnFirstLine())
        m_input.MoveCaretToStart(m_input.HasSelection() || IsKeyDown(VK_SHIFT));
    else if (key == VK_DOWN && m_input.IsCaretOnLastLine())
        m_input.MoveCaretToEnd(m_input.HasSelection() || IsKeyDown(VK_SHIFT));
    else
        return false;
    return true;
}

bool CChatPage::OnInputChar(char16_t character)
{
    // Tab arrives as a character too, after OnInputKey has dealt with the key; it is swallowed
    // here to keep it out of the text.
    if (character != u'\r' || !m_settings.sendOnEnter)
        return character == u'\t';
    m_owner.RequestSend();
    return true;
}

void CChatPage::ShowInputMenu(POINT screen)
{
    CPopupMenu menu;
    AddReplyItems(menu, m_settings.replies, kFirstReply, !m_settings.repliesInContextMenu);
    if (m_input.HasSelection()) {
        menu.AddItem(CPopupMenuItem::Command(SkinImage::Cut, Text(TextId::Cut), kCut));
        menu.AddItem(CPopupMenuItem::Command(SkinImage::Copy, Text(TextId::Copy), kCopy));
    }
    if (!m_input.GetText().empty())
        menu.AddItem(CPopupMenuItem::Command(SkinImage::Copy, Text(TextId::CopyAll), kCopyAll));
    if (HasClipboardText())
        menu.AddItem(CPopupMenuItem::Command(SkinImage::Paste, Text(TextId::Paste), kPaste));

    // A local copy, because the page may be destroyed while the menu is open. A dead handle counts
    // as not visible, so the check below returns before a member is touched.
    const HWND self = Handle();
    const int command = ShowPopupMenu(menu, GetWindowRect(self), screen, MenuAlign::TopLeft, self).commandId;
    // Meanwhile the tab may have been removed, or a notice may have brought up another, which a reply is not for.
    if (!IsWindowVisible(self))
        return;

    switch (command) {
    case kCut: m_input.Cut(); break;
    case kCopy: m_input.Copy(); break;
    case kCopyAll: PutClipboardText(m_input.GetText()); break;
    case kPaste: m_input.Paste(); break;
    default:
        if (command >= kFirstReply)
            UseReply(command - kFirstReply);
    }
}
