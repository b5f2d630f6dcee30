#pragma once

#include <memory>

#include "app/msgwnd/log/log_doc.h"
#include "app/msgwnd/msg_wnd_settings.h"
#include "app/ui/skinned.h"
#include "common/ui/scroll_wnd.h"

// Whoever has an input for quotes to go to.
class IMsgLogViewOwner {
public:
    virtual void InsertText(std::u16string_view text) = 0;

protected:
    ~IMsgLogViewOwner() = default;
};

// A history shows its smilies as text.
enum class LogMode { Chat, History };

// The scrolling window that shows a message log, and turns the stylus and the keys into selections, caret moves and
// opened links.
class CMsgLogView : public Skinned<UI::CRyvWMUI_ScrollWnd>, private ILogHost {
public:
    CMsgLogView(const CMsgWndSettings& settings, IMsgLogViewOwner* owner, LogMode mode);

    // Scrolls to the end.
    void AddMessages(const CRyvArray<MessageLine>& lines);
    void SetMessageState(uint32_t messageId, int stateIcon);
    void Clear();
    void DropSmilies();
    // Takes the fonts and the format from the settings again.
    void Relayout();

    void FindFirst(std::u16string_view text, FindOptions options);
    void FindNext(std::u16string_view text, FindOptions options);

    std::u16string GetAllText() const;
    void Copy() const;
    void CopyAll() const;
    void Quote() const;

private:
    enum class PenState { Idle, Pressed, Selecting, Dragging };

    void OnCreate() override;
    void OnWindowPosChanged(const WINDOWPOS& change) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(int id) override;
    void OnKeyDown(int key) override;
    void OnChar(char16_t character) override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnLButtonUp(UINT flags, POINT point) override;
    void OnMouseMove(UINT flags, POINT point) override;
    void OnSetFocus(HWND previous) override;
    void OnKillFocus(HWND next) override;
    void Paint(DC& dc) override;
    void OnScroll() override;

    LogTextExtents Measure(LogFont font, std::u16string_view text) override;
    int GetSmileyLimit() const override;
    int GetSmileyCount() const override;
    const CRyvArray<CRyvString>& GetSmileyCodes(int smiley) const override;
    std::unique_ptr<ILogSmileyWnd> CreateSmiley(int smiley) override;
    void OpenLink(std::u16string_view address) override;

    POINT ToDocument(POINT client) const { return {client.x, client.y + GetScrollPos()}; }
    int LineHeight() const { return m_settings.GetFont(LogFont::Text).Height(); }
    void LayoutDocument();
    void UpdateScrollBar(int position);

    std::u16string GetSelectedText() const;
    void ShowContextMenu(POINT screen);

    void ShowCaret(POINT document) const;
    void UpdateCaret();
    void MoveCaret(TCaretMove move);
    void CollapseSelection(POINT document);
    void ExtendSelection(POINT document);
    void SelectByPen(POINT client);
    void DragByPen(POINT client);
    void SetAutoScroll(int direction);
    void ReleasePen();

    const CMsgWndSettings& m_settings;
    IMsgLogViewOwner* m_owner;
    LogMode m_mode;
    CMsgLogDoc m_doc;

    // The points are the document's.
    POINT m_anchor;
    POINT m_current;
    PenState m_pen = PenState::Idle;
    POINT m_press;
    int m_autoScroll = 0; // 1 down, -1 up
    // The menu takes the focus for a while, which must not cost the selection that it was opened for.
    bool m_menuShown = false;
};

// `owner` may be null.
std::unique_ptr<CMsgLogView> CreateMsgLogView(HWND parent, const RECT& rect, const CMsgWndSettings& settings,
                                              IMsgLogViewOwner* owner, LogMode mode);
