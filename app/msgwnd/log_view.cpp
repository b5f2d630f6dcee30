/*
 * Puts a message log into a scrolling window and serves as the host that the document asks for
 * text sizes, smilies and links. The document keeps coordinates that scrolling does not change;
 * painting subtracts the scroll position, and smiley windows and the caret are moved after each
 * scroll. Whatever may change the document's height ends in UpdateScrollBar, which sets the range
 * and then the position. Copying and quoting work on the selection between m_anchor and m_current,
 * which the input handlers set.
 */
#include "app/msgwnd/log_view.h"

#include "app/ui/global_settings.h"
#include "app/ui/popup_menu_wnd.h"
#include "app/ui/smiley_wnd.h"
#include "app/ui/window_helpers.h"
#include "platform/ui/shell.h"

namespace {

// At 96 dpi.
constexpr int kSideMargin = 3;
constexpr int kTopMargin = 1;
constexpr int kBottomMargin = 10;
constexpr int kRoomBelowMatch = 30;

constexpr uint8_t kSelectedIconAlpha = 128;

enum Command { kCopy, kCopyAll, kQuote };

// Owns the window of one smiley, which goes when this object does. Its position is in client
// coordinates, unlike those given to LogPainter.
class LogSmileyWnd : public ILogSmileyWnd {
public:
    LogSmileyWnd(HWND view, int smiley) : m_window(CreateSmileyWnd(view, smiley)) {}

    SIZE GetSize() const override { return m_window->GetSize(); }
    void MoveTo(POINT client) override { m_window->Move(client.x, client.y); }

private:
    std::unique_ptr<CSmileyWnd> m_window;
};

// Takes positions in the document and draws them in the window. The scroll position is copied
// once, so a painter serves for a single Paint.
class LogPainter : public ILogPainter {
public:
    LogPainter(DC& dc, const CMsgWndSettings& settings, int scrollPos)
        : m_dc(dc), m_settings(settings), m_scrollPos(scrollPos)
    {
    }

    // Goes the other way from the drawing calls: the clip box is moved into the document, so that
    // blocks can compare it with their own rectangles.
    RECT GetVisibleRect() const override { return m_dc.GetClipBox().Offset(0, m_scrollPos); }

    void DrawIcon(int image, const RECT& box, bool faded) override
    {
        SkinImages().Draw(image, m_dc, box.Offset(0, -m_scrollPos), true, faded ? kSelectedIconAlpha : 255);
    }

    void DrawText(POINT at, std::u16string_view text, LogFont font, SkinColorIndex color) override
    {
        m_dc.SelectFont(m_settings.GetFont(font));
        m_dc.SetTextColor(GetSkinColor(color));
        m_dc.TextOut({at.x, at.y - m_scrollPos}, text);
    }

    void Fill(const RECT& box, SkinColorIndex color) override
    {
        m_dc.FillRect(box.Offset(0, -m_scrollPos), GetSkinColor(color));
    }

    void DrawDashes(int left, int right, int y, SkinColorIndex color) override
    {
        m_dc.Line({left, y - m_scrollPos}, {right, y - m_scrollPos}, {GetSkinColor(color), 1, PS_DASH});
    }

private:
    DC& m_dc;
    const CMsgWndSettings& m_settings;
    int m_scrollPos;
};

void PutOnClipboard(std::u16string_view text)
{
    // With nothing to copy, the clipboard keeps what it had.
    if (!text.empty())
        PutClipboardText(text);
}

} // namespace

std::unique_ptr<CMsgLogView> CreateMsgLogView(HWND parent, const RECT& rect, const CMsgWndSettings& settings,
                                              IMsgLogViewOwner* owner, LogMode mode)
{
    auto view = std::make_unique<CMsgLogView>(settings, owner, mode);
    CreateScrollWnd(*view, parent, rect);
    return view;
}

// No layout takes place here, since it needs the client width; OnCreate does the first one.
CMsgLogView::CMsgLogView(const CMsgWndSettings& settings, IMsgLogViewOwner* owner, LogMode mode)
    : m_settings(settings), m_owner(owner), m_mode(mode), m_doc(*this, settings)
{
}

void CMsgLogView::OnCreate()
{
    Skinned::OnCreate();
    Relayout();
}

void CMsgLogView::AddMessages(const CRyvArray<MessageLine>& lines)
{
    for (const MessageLine& line : lines)
        m_doc.AddRecord(line);
    // The bar is updated once for the whole batch. The position asked for lies beyond any text,
    // which brings the view to the end.
    UpdateScrollBar(kAfterAll.y);
}

void CMsgLogView::SetMessageState(uint32_t messageId, int stateIcon)
{
    m_doc.SetMessageState(messageId, stateIcon);
    Redraw();
}

void CMsgLogView::Clear()
{
    m_doc.Clear();
    // Both points refer to text that is gone. Making them equal also means that nothing is
    // selected.
    m_anchor = m_current = {};
    LayoutDocument();
}

void CMsgLogView::DropSmilies()
{
    m_doc.DropSmilies();
    UpdateScrollBar(GetScrollPos());
}

void CMsgLogView::Relayout()
{
    m_doc.SetFormat(m_settings);
    // The tic follows the height of the text font, so it is set again whenever the fonts may have
    // changed. Auto-scrolling moves by the same step.
    SetScrollTic(LineHeight());
    LayoutDocument();
}

void CMsgLogView::LayoutDocument()
{
    // The bottom is passed as 0 because the height is a result of the layout; UpdateScrollBar
    // reads it back from the document.
    m_doc.Layout({ScaleX(kSideMargin), ScaleY(kTopMargin), GetClientWidth() - ScaleX(kSideMargin), 0});
    UpdateScrollBar(GetScrollPos());
}

// A bar that comes or goes has the document laid out again, so the position is set only after the range.
void CMsgLogView::UpdateScrollBar(int position)
{
    SetScrollInfo(0, m_doc.GetRect().bottom + ScaleY(kBottomMargin), GetClientHeight());
    ScrollTo(position);
}

void CMsgLogView::OnWindowPosChanged(const WINDOWPOS&)
{
    // Text is broken anew only when the width differs. At 96 dpi a client width of 240 gives a
    // document from 3 to 237, and 234 plus two margins of 3 is 240 again, so nothing is laid out.
    // This also ends the round that a scroll bar starts by coming or going.
    if (m_doc.GetRect().Width() + 2 * ScaleX(kSideMargin) != GetClientWidth())
        LayoutDocument();
    else if (GetScrollPage() != GetClientHeight())
        UpdateScrollBar(GetScrollPos() + GetScrollPage());
}

void CMsgLogView::OnScroll()
{
    // Smilies are windows of their own and the caret is the system's, so neither moves along with
    // the painted text.
    m_doc.MoveSmileyWindows(GetScrollPos());
    UpdateCaret();
}

void CMsgLogView::Paint(DC& dc)
{
    LogPainter painter(dc, m_settings, GetScrollPos());
    m_doc.Draw(painter);
}

void CMsgLogView::FindFirst(std::u16string_view text, FindOptions options)
{
    // Without this the search would go on after the last match.
    m_doc.ResetFind();
    FindNext(text, options);
}

void CMsgLogView::FindNext(std::u16string_view text, FindOptions options)
{
    const std::optional<int> top = m_doc.Find(text, options);
    // Scrolls only if the match starts above the view or too near its lower edge. At 96 dpi, with
    // a position of 100 and a height of 200, tops from 100 to 270 leave the view where it is.
    if (top && (*top < GetScrollPos() || *top > GetScrollPos() + GetClientHeight() - ScaleY(kRoomBelowMatch)))
        ScrollTo(*top);
    Redraw();
}

std::u16string CMsgLogView::GetAllText() const
{
    std::u16string text;
    m_doc.AppendAllText(text);
    return text;
}

std::u16string CMsgLogView::GetSelectedText() const
{
    std::u16string text;
    // Equal points are how the view marks an empty selection, so the document is not asked.
    if (m_anchor != m_current)
        m_doc.AppendSelectedText(text);
    return text;
}

void CMsgLogView::Copy() const
{
    PutOnClipboard(GetSelectedText());
}

void CMsgLogView::CopyAll() const
{
    PutOnClipboard(GetAllText());
}

void CMsgLogView::Quote() const
{
    if (const std::u16string text = GetSelectedText(); m_owner && !text.empty())
        m_owner->InsertText(QuoteText(text));
}

void CMsgLogView::ShowContextMenu(POINT screen)
{
    if (m_anchor == m_current)
        return;

    CPopupMenu menu;
    menu.AddItem(CPopupMenuItem::Command(SkinImage::Copy, Text(TextId::Copy), kCopy));
    menu.AddItem(CPopupMenuItem::Command(SkinImage::Copy, Text(TextId::CopyAll), kCopyAll));
    if (m_owner)
        menu.AddItem(CPopupMenuItem::Command(SkinImage::Quote, Text(TextId::Quote), kQuote));

    // The handle is kept in a local variable because after the menu even reading a member may be
    // too late.
    const HWND self = Handle();
    // While this is set, OnKillFocus keeps the document's caret and OnSetFocus leaves the
    // selection alone. Without it, opening the menu would lose the text that Copy and Quote are to
    // take.
    m_menuShown = true;
    const MenuResult result = ShowPopupMenu(menu, GetWindowRect(Parent()), screen, MenuAlign::TopLeft, self);
    // The contact may have been deleted meanwhile, and this view with its tab.
    if (!IsWindow(self))
        return;
    m_menuShown = false;

    switch (result.commandId) {
    case kCopy: Copy(); break;
    case kCopyAll: CopyAll(); break;
    case kQuote: Quote(); break;
    }
}

LogTextExtents CMsgLogView::Measure(LogFont font, std::u16string_view text)
{
    const Font& face = m_settings.GetFont(font);
    return {face.GetPrefixExtents(text), face.Height()};
}

int CMsgLogView::GetSmileyLimit() const
{
    // A limit of 0 makes the tokenizer find no smilies, so in a history, or with smilies switched
    // off, their codes stay text.
    return m_mode == LogMode::Chat && GlobalSettings().UseSmile ? m_settings.smiliesNum : 0;
}

int CMsgLogView::GetSmileyCount() const
{
    return Smilies().GetCount();
}

const CRyvArray<CRyvString>& CMsgLogView::GetSmileyCodes(int smiley) const
{
    return Smilies().GetAll()[smiley]->codes;
}

std::unique_ptr<ILogSmileyWnd> CMsgLogView::CreateSmiley(int smiley)
{
    return std::make_unique<LogSmileyWnd>(Handle(), smiley);
}

void CMsgLogView::OpenLink(std::u16string_view address)
{
    ::OpenLink(address);
}
