#pragma once

#include <memory>

#include "app/msgwnd/chat_page.h"
#include "app/msgwnd/msg_toolbar.h"
#include "app/msgwnd/msg_wnd_settings.h"
#include "app/ui/settings_listener.h"
#include "app/ui/tab_strip_dlg.h"
#include "sdk/popup_menu.h"
#include "sdk/records.h"

class CMsgWindow;

// What the message window asks of the rest of the program.
class IMsgWindowOwner {
public:
    // True when the text was accepted; only then is the input cleared.
    virtual bool SendText(CMsgWindow& window, ContactId contact, const CRyvString& text) = 0;
    // Lets the contact's protocol put its items at the top of the window's menu.
    virtual void AddMenuItems(CMsgWindow& window, ContactId contact, CPopupMenu& menu) = 0;
    // The user now sees the contact's tab.
    virtual void TabRead(CMsgWindow& window, ContactId contact) = 0;
    virtual void ShowContactDetails(CMsgWindow& window, ContactId contact) = 0;

protected:
    ~IMsgWindowOwner() = default;
};

// The one message window: a tab for each open conversation, with the contact as its id, and a toolbar under them.
// Main thread only. Whatever names a contact that has no tab does nothing.
class CMsgWindow : public CTabStripDlg,
                   public ISettingsListener,
                   public IMsgWndSettingsListener,
                   private IChatPageOwner,
                   private IMsgToolbarOwner {
public:
    // Loads the window's settings, which the destructor saves: the settings service has to outlive it.
    explicit CMsgWindow(IMsgWindowOwner& owner);
    ~CMsgWindow() override;

    // The new tab becomes the current one. The tab strip's own operations select, rename and remove it.
    void AddTab(ContactId contact, const CRyvString& caption, const LayeredIcon& icon);
    // 0 when no tab is current.
    ContactId GetCurrentContact() const;

    // The tab is reported as read if the user can see it, and blinks otherwise.
    void AddMessage(ContactId contact, const MessageLine& line);
    void AddMessages(ContactId contact, const CRyvArray<MessageLine>& lines);
    void SetMessageState(ContactId contact, uint32_t messageId, int stateIcon);

    // The window shows only while a tab is current.
    void Show(bool show);
    void SendInput();

    CRyvString GetYourName() const { return m_settings.yourName; }
    CMsgWndSettings& GetSettings() { return m_settings; }

    // Before the smiley pack is replaced: the logs turn their smilies into text and the toolbar's strip is emptied.
    void DropAllSmilies();

    void OnSettingsChanged(SettingsChange change) override;
    void OnMsgWndSettingsChanged(MsgWndChange change) override;

private:
    void OnInitDialog() override;
    void OnScreenSizeChanged() override;
    void OnActivate(bool active) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnChar(char16_t character) override;
    void OnClose() override { Show(false); }
    CRyvString GetSoftKeyCap(TSoftKey key) override;
    void OnSoftKey(TSoftKey key) override;
    TCommandButton GetCommandButton() override { return ECancelButton; }
    void OnCommandButton() override { Show(false); }
    void OnTabSelected() override;
    void OnTabDoubleTap() override { RemoveTab(GetCurrentTabId()); }
    int GetBottomReserve() override;

    void RequestSend() override { SendInput(); }
    void InsertSmiley(int smiley) override;
    void OpenSmiliesPicker() override;
    void Send() override { SendInput(); }

    CChatPage* FindPage(ContactId contact) const;
    CChatPage* GetCurrentPage() const { return FindPage(GetCurrentContact()); }
    SoftKeyAction GetAction(TSoftKey key) const;
    void Close();
    RECT GetToolbarRect() const;
    void UpdateToolbar();

    CPopupMenu BuildMenu(ContactId contact);
    void ShowMenu(TSoftKey key);
    void RunCommand(int command, ContactId contact);

    IMsgWindowOwner& m_owner;
    CMsgWndSettings m_settings;
    std::unique_ptr<CMsgToolbar> m_toolbar;
};

// The window is hidden until it is shown.
std::unique_ptr<CMsgWindow> CreateMsgWindow(HWND mainWindow, IMsgWindowOwner& owner);

// Runs the history viewer over `parent`.
void ShowHistoryDlg(CMsgWindow& window, HWND parent, ContactId contact);
