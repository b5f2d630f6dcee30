#pragma once

#include "app/msgwnd/history/history_contact.h"
#include "app/msgwnd/msg_window.h"
#include "app/services/version_checker.h"
#include "app/shell/app_wnd.h"
#include "app/shell/cl_ctrl.h"
#include "app/shell/event_route.h"
#include "app/shell/status_buttons_bar.h"
#include "app/ui/app_resources.h"
#include "app/ui/resources_service.h"

#include <deque>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The application: it starts the services, owns the contact list, the status buttons and the message window, carries
// messages between the bus and the chats, and saves everything when it is destroyed.
// It lives on the main thread, except for the handlers of its "GUI" listener, which post their window work.
class CMainWnd final : public CAppWnd,
                       private ICLCtrlOwner,
                       private IStatusBarOwner,
                       private Services::IEventListener,
                       private IMsgWindowOwner,
                       private ISettingsListener {
public:
    CMainWnd() = default;
    ~CMainWnd() override;

private:
    // A line for a contact whose chat is not open.
    struct PendingLine {
        MessageLine line;
        bool inHistory = false;
    };

    // Starting and ending
    void OnCreate() override;
    void OnInit() override;
    void OnSize() override;
    void OnCommand(int id) override;
    void OnActivate(bool active) override;
    void OnClose() override;
    void Quit();
    void UpdateSoftKeys();
    void OnSelectionChanged() override { UpdateSoftKeys(); }
    void OnSettingsChanged(SettingsChange change) override;

    // Menus
    void ShowMainMenu();
    void OpenOptions(bool onLastPane);
    void OnButtonClick(AccountId account, int button) override;

    // Chats
    void OpenChat(ContactId contact) override;
    void ShowMsgWindow() override;
    void ShowHistory(ContactId contact) override;
    bool SendText(CMsgWindow& window, ContactId contact, const CRyvString& text) override;
    void AddMenuItems(CMsgWindow& window, ContactId contact, CPopupMenu& menu) override;
    void TabRead(CMsgWindow& window, ContactId contact) override;
    void ShowContactDetails(CMsgWindow& window, ContactId contact) override;
    static LayeredIcon TabIcon(const ContactStatusInfo& status);
    void AddChatTab(ContactId contact, AccountId account);
    CRyvArray<MessageLine> TakeOpeningLines(ContactId contact);
    void HandleSentMessage(const MessageRecord& message, const HistoryContact& to);
    void HandleReceivedMessage(const MessageRecord& message, const HistoryContact& from);
    void HandleServiceMessage(const MessageRecord& message);
    void HandleUndeliveredMessage(ContactId contact, const DeliveryFailure& failure, const HistoryContact& to);
    void MarkUndelivered(ContactId contact, uint32_t messageId);
    // Where a line goes: the chat's tab if there is one, else the lines held for it.
    enum class Hold { Begin, IfHeld };
    void AddChatLine(ContactId contact, const MessageLine& line, bool inHistory, Hold hold);
    bool IsReadingChat(ContactId contact) const;
    void OnNotificationAnswer(uint32_t eventId, ContactId contact, bool open);

    // The listener's side
    static std::span<const EventRoute<CMainWnd>> Routes();
    void StartListening();
    void FinishQueuedEvents();
    int OnEvent(const RYV_GUID& source, const CRyvString& name, Services::CSharedData* d1,
                Services::CSharedData* d2) override;
    void OnInitStatusInfo(const EventData& event);
    void OnAccountAdded(const EventData& event);
    void OnAccountChanged(const EventData& event);
    void OnAccountDeleted(const EventData& event);
    void OnStatusChanged(const EventData& event);
    void OnMessageSent(const EventData& event);
    void OnDetailsReceived(const EventData& event);
    void OnContactDetailsReceived(const EventData& event);
    void OnSearchResult(const EventData& event);
    void OnAddStatusButton(const EventData& event);
    void OnStatusButtonChanged(const EventData& event);
    void OnRemoveStatusButton(const EventData& event);
    void OnWarning(const EventData& event);
    void OnContactDelete(const EventData& event);
    void OnContactStatusChanged(const EventData& event);
    void OnContactChanged(const EventData& event);
    void OnMessageReceived(const EventData& event);
    void OnMessageAck(const EventData& event);
    void OnMessageNotDelivered(const EventData& event);
    HistoryContact CopyHistoryContact(ContactId contact);

    Services::CResourcesService m_resourcesService;
    std::unique_ptr<CAppResources> m_resources;
    std::optional<CVersionChecker> m_versionChecker;
    Services::ListenerId m_listenerId = 0;
    Services::EventId m_languageEvent = 0;

    std::unique_ptr<CCLCtrl> m_contactList;
    std::unique_ptr<CStatusButtonsBar> m_statusBar;
    std::unique_ptr<CMsgWindow> m_msgWindow;

    std::unordered_map<ContactId, std::vector<PendingLine>> m_pendingLines;
    // What the notice of a message that did not arrive names it by: when it was sent, and its text, which it quotes
    // where what did not arrive begins. Only the newest sent messages are kept; an account that reports so late is
    // told of by its reason alone.
    struct SentMessage {
        CRyvTime time;
        CRyvString text;
        std::optional<HistoryMessageRef> stored; // where it was stored
    };
    std::unordered_map<uint32_t, SentMessage> m_sentMessages;
    std::deque<uint32_t> m_sentOrder;
    size_t m_sentUnits = 0;
    // Those that an account reported as not delivered, and so must never be shown as delivered; also those reported
    // before they were shown.
    std::unordered_set<uint32_t> m_reportedNotDelivered;
    uint32_t m_nextMessageId = 1;
    uint32_t m_nextEventId = 1;
    bool m_quitRequested = false;

    // The listener's own. It cannot ask an account while a message passes: with a stranger's message next in line, the
    // account is waiting for the listener.
    std::unordered_map<AccountId, HistoryAccount> m_accountNames;
};
