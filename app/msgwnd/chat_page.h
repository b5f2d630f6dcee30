#pragma once

#include <memory>
#include <optional>

#include "app/msgwnd/log_view.h"
#include "app/ui/skinned.h"
#include "common/ui/pan.h"
#include "sdk/popup_menu.h"

class CImageButton;

class IChatPageOwner {
public:
    virtual void RequestSend() = 0;

protected:
    ~IChatPageOwner() = default;
};

// One conversation: its log over an input box that grows with its text, and a Send button beside that.
class CChatPage : public Skinned<UI::CRyvWMUI_TabPan>, private IMsgLogViewOwner {
public:
    CChatPage(const CMsgWndSettings& settings, IChatPageOwner& owner);
    ~CChatPage() override;

    CMsgLogView& GetLog() { return *m_log; }

    // Nothing while the input is empty. One line break at its end is left out.
    std::optional<CRyvString> GetInputText() const;
    void ClearInput();
    void ReplaceSelection(std::u16string_view text);
    void InsertSmiley(int smiley);
    // Inserts one of the predefined replies, and sends it if the settings say so.
    void UseReply(int index);

    void OnMsgWndSettingsChanged(MsgWndChange change);

private:
    void OnInitDialog() override;
    void OnWindowPosChanged(const WINDOWPOS& change) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(int code, int id, HWND control) override;
    void OnChar(char16_t character) override;
    void OnSetFocus(HWND previous) override;
    Brush OnCtlColor(DC& dc, HWND control) override;

    void InsertText(std::u16string_view text) override { ReplaceSelection(text); }

    std::optional<LRESULT> InputWndProc(UINT message, WPARAM wParam, LPARAM lParam);
    bool OnInputKey(int key);
    bool OnInputChar(char16_t character);
    void ShowInputMenu(POINT screen);

    void FitInputHeight();
    void Layout();

    const CMsgWndSettings& m_settings;
    IChatPageOwner& m_owner;
    std::unique_ptr<CMsgLogView> m_log;
    MultiLineEdit m_input{HWND{}};
    std::unique_ptr<CImageButton> m_sendButton;
    int m_inputHeight = 1;
    int m_lineCount = 1;
};

// Adds the predefined replies, numbered from `firstCommand`, and a separator; nothing when there are none.
void AddReplyItems(CPopupMenu& menu, const CRyvArray<CRyvString>& replies, int firstCommand, bool inSubmenu);

std::unique_ptr<CChatPage> CreateChatPage(HWND parent, const CMsgWndSettings& settings, IChatPageOwner& owner);
