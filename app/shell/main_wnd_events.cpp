// The main window's listener. Its handlers run on the listener's thread; what they post runs on the main thread.

#include "app/services/built_in_services.h"
#include "app/services/contact_lookup.h"
#include "app/services/service_endpoint.h"
#include "app/shell/alerts/anti_spam_bot.h"
#include "app/shell/alerts/notifications_manager.h"
#include "app/shell/main_wnd.h"
#include "app/shell/tray_icon.h"
#include "app/ui/dialogs/account_dialogs.h"
#include "app/ui/dialogs/find_users_dlg.h"
#include "sdk/found_user.h"

namespace {

// Turns events from the bus into work on the window. OnEvent finds the handler in the Routes
// table, the same one StartListening subscribes from, and a typical handler copies what it needs
// out of the payload and posts a lambda with the copies. Work that must reach the history goes
// through PostToMainThread, the rest through PostWindowWork, which depends on the window. Two
// handlers act in place: the one that fills in the global statuses and the one that refreshes
// m_accountNames, a map to be touched on the listener's thread alone.
constexpr RYV_GUID kProtocols = Protocols::IProtocolsManager::kGuid;
constexpr RYV_GUID kList = Services::IContactListData::kGuid;

// In the order of the global status menu. A status's code is the id of its text.
constexpr struct {
    // Serves twice: as the caption in the status list and, cast to int, as the status code.
    TextId text;
    int image;
} kGlobalStatuses[] = {
    {TextId::FreeForChat, SkinImage::FreeForChat},
    {TextId::Evil, SkinImage::Evil},
    {TextId::Depression, SkinImage::Depression},
    {TextId::AtHome, SkinImage::AtHome},
    {TextId::AtWork, SkinImage::AtWork},
    {TextId::Lunch, SkinImage::Lunch},
    {TextId::Away, SkinImage::Away},
    {TextId::NotAvailable, SkinImage::NotAvailable},
    {TextId::Occupied, SkinImage::Occupied},
    {TextId::DoNotDisturb, SkinImage::DoNotDisturb},
    {TextId::Online, SkinImage::Online},
    {TextId::Invisible, SkinImage::Invisible},
    {TextId::InvisibleForAll, SkinImage::InvisibleForAll},
    {TextId::Connecting, SkinImage::Connecting},
    {TextId::Offline, SkinImage::Offline},
};

// The button that shows the status itself. It shares one numbering with the buttons that
// StatusButtonInfo::buttonIndex names.
constexpr int kMainStatusButton = 0;

} // namespace

// One row both subscribes to an event and routes it, so a new handler needs no other registration.
// Handlers return nothing; an event whose sender needs an answer has to be treated in OnEvent
// instead.
std::span<const EventRoute<CMainWnd>> CMainWnd::Routes()
{
    // Static, because the span returned refers to the array itself and must outlive the call.
    static constexpr EventRoute<CMainWnd> kRoutes[] = {
        {kProtocols, events::kInitStatusInfo, &CMainWnd::OnInitStatusInfo},
        {kProtocols, events::kAdded, &CMainWnd::OnAccountAdded},
        {kProtocols, events::kAccountChanged, &CMainWnd::OnAccountChanged},
        {kProtocols, events::kDeleted, &CMainWnd::OnAccountDeleted},
        {kProtocols, events::kStatusChanged, &CMainWnd::OnStatusChanged},
        {kProtocols, events::kMessageSent, &CMainWnd::OnMessageSent},
        {kProtocols, events::kDetailsReceived, &CMainWnd::OnDetailsReceived},
        {kProtocols, events::kContactDetailsReceived, &CMainWnd::OnContactDetailsReceived},
        {kProtocols, events::kSearchResult, &CMainWnd::OnSearchResult},
        {kProtocols, events::kAddStatusButton, &CMainWnd::OnAddStatusButton},
        {kProtocols, events::kStatusButtonChanged, &CMainWnd::OnStatusButtonChanged},
        {kProtocols, events::kRemoveStatusButton, &CMainWnd::OnRemoveStatusButton},
        {kProtocols, events::kWarning, &CMainWnd::OnWarning},
        {kList, events::kContactDelete, &CMainWnd::OnContactDelete},
        {kList, events::kContactStatusChanged, &CMainWnd::OnContactStatusChanged},
        {kList, events::kContactChanged, &CMainWnd::OnContactChanged},
        {kList, events::kMessageReceived, &CMainWnd::OnMessageReceived},
        {kList, events::kMessageAckReceived, &CMainWnd::OnMessageAck},
        {kList, events::kMessageNotDelivered, &CMainWnd::OnMessageNotDelivered},
    };
    return kRoutes;
}

void CMainWnd::StartListening()
{
    // The id has to exist before the subscriptions below, which are made in its name.
    m_listenerId = g_ServicesManager.RegisterListener(this, u"GUI");
    m_languageEvent = g_ServicesManager.RegisterEvent(Services::kMainWindowGuid, events::kLanChanged);
    SubscribeRoutes(Routes(), m_listenerId);
    // Subscribed by hand because it has no row in the table: its handler must give a result back.
    g_ServicesManager.Subscribe(kList, events::kMessageFromNilReceived, m_listenerId);
}

// The order follows the path of an event. Handlers leave their results as posted work, so the
// listener's queue is emptied before that work is run; the other way round, a message taken from
// the queue last would stay posted and miss the history.
void CMainWnd::FinishQueuedEvents()
{
    FinishQueuedServicesWork();
    Services::FinishQueuedWork(g_ServicesManager, m_listenerId);
    RunPostedWork();
}

int CMainWnd::OnEvent(const RYV_GUID& source, const CRyvString& name, Services::CSharedData* d1,
                      Services::CSharedData* d2)
{
    if (source == kList && name == events::kMessageFromNilReceived) {
        // Answered here and not posted, since the sender waits for the result. The expression is a
        // bool, so the sender gets 1 or 0, and a missing message gives 0.
        const MessageRecord* message = ValueOf<MessagePayload>(d2);
        return message && m_resources->AntiSpamBot().Check(IntOf(d1), *message);
    }
    RouteEvent(Routes(), *this, source, name, {d1, d2});
    return 0;
}

// The reply is written into the sender's own objects, so it must be complete when the handler
// returns; posting it would be too late. If either object is missing, neither is filled.
void CMainWnd::OnInitStatusInfo(const EventData& event)
{
    CRyvString* title = ValueOf<StringPayload>(event.d1);
    CRyvArray<StatusInfo>* statuses = ValueOf<StatusListPayload>(event.d2);
    if (!title || !statuses)
        return;
    *title = Text(TextId::GlobalStatus);
    for (const auto& [text, image] : kGlobalStatuses)
        statuses->Add({static_cast<int>(text), Text(text), {image}});
}

void CMainWnd::OnAccountAdded(const EventData& event)
{
    PostWindowWork(Handle(), [this, account = event.Id()] { m_statusBar->AddAccount(account); });
    // Called directly, not posted: the name is in the map before this thread takes the next event,
    // which may be a message for the new account.
    OnAccountChanged(event);
}

void CMainWnd::OnAccountChanged(const EventData& event)
{
    // Inserts or overwrites, so one handler serves both a new account and a renamed one.
    m_accountNames[event.Id()] = GetHistoryAccount(event.Id());
}

void CMainWnd::OnAccountDeleted(const EventData& event)
{
    PostWindowWork(Handle(), [this, account = event.Id()] { m_statusBar->RemoveAccount(account); });
}

void CMainWnd::OnStatusChanged(const EventData& event)
{
    const StatusInfo* status = ValueOf<StatusInfoPayload>(event.d2);
    if (!status)
        return;
    // The status is captured by value because the lambda runs later, on another thread, when the
    // event's payload can no longer be relied on.
    PostWindowWork(Handle(), [this, account = event.Id(), status = *status] {
        m_statusBar->SetButton(account, kMainStatusButton, status.icon);
        // A single account's change ends with its button. The tray icon and the version check
        // follow the global status alone.
        if (account != kAllAccounts)
            return;
        ShowTrayIcon(Handle());
        if (IsConnectedStatus(status.status) && m_versionChecker->IsVersionCheckDue())
            m_versionChecker->StartVersionCheck();
    });
}

void CMainWnd::OnMessageSent(const EventData& event)
{
    // Not mere window work: the history is written even when the window has gone.
    if (const MessageRecord* message = ValueOf<MessagePayload>(event.d2)) {
        // The contact is described here, before posting, because CopyHistoryContact reads the
        // listener's map. In the capture list, message->contact still means the pointer outside;
        // the copy of the same name is visible only in the body.
        PostToMainThread(
            [this, message = *message, to = CopyHistoryContact(message->contact)] { HandleSentMessage(message, to); });
    }
}

void CMainWnd::OnDetailsReceived(const EventData& event)
{
    PostWindowWork(Handle(), [account = event.Id()] { NotifyAccountDetailsDlg(account); });
}

void CMainWnd::OnContactDetailsReceived(const EventData& event)
{
    // Here the contact comes in d2, not in event.Id() as with the contact list's events.
    PostWindowWork(Handle(), [contact = IntOf(event.d2)] { RefreshContactDetails(contact); });
}

void CMainWnd::OnSearchResult(const EventData& event)
{
    const FoundUserInfo* found = ValueOf<SearchResultPayload>(event.d2);
    // An event without a user is not dropped: it is passed on as a default FoundUserInfo, so the
    // receiver still hears of it.
    PostWindowWork(Handle(), [user = found ? *found : FoundUserInfo{}] { DeliverSearchResult(user); });
}

void CMainWnd::OnAddStatusButton(const EventData& event)
{
    if (const LayeredIcon* icon = ValueOf<LayeredIconPayload>(event.d2))
        PostWindowWork(Handle(), [this, account = event.Id(), icon = *icon] { m_statusBar->AddButton(account, icon); });
}

void CMainWnd::OnStatusButtonChanged(const EventData& event)
{
    if (const StatusButtonInfo* button = ValueOf<StatusButtonPayload>(event.d2)) {
        PostWindowWork(Handle(), [this, account = event.Id(), button = *button] {
            m_statusBar->SetButton(account, button.buttonIndex, button.icon);
        });
    }
}

void CMainWnd::OnRemoveStatusButton(const EventData& event)
{
    PostWindowWork(Handle(), [this, account = event.Id(), button = static_cast<int>(IntOf(event.d2))] {
        m_statusBar->RemoveButton(account, button);
    });
}

void CMainWnd::OnWarning(const EventData& event)
{
    PostWindowWork(Handle(), [text = StringOf(event.d2)] { Notifications().ShowWarning(text); });
}

void CMainWnd::OnContactDelete(const EventData& event)
{
    PostWindowWork(Handle(), [this, contact = event.Id()] { m_msgWindow->RemoveTab(contact); });
}

void CMainWnd::OnContactStatusChanged(const EventData& event)
{
    if (const ContactStatusInfo* status = ValueOf<ContactStatusPayload>(event.d2)) {
        // The icon is picked out here, so that the lambda carries just that and not the whole
        // status. TabIcon is static and touches no window state.
        PostWindowWork(Handle(), [this, contact = event.Id(), icon = TabIcon(*status)] {
            m_msgWindow->SetTabIcons(contact, icon);
        });
    }
}

void CMainWnd::OnContactChanged(const EventData& event)
{
    // The alias is looked up while the event is handled, and the main thread merely sets it.
    PostWindowWork(Handle(), [this, contact = event.Id(), alias = GetAlias(event.Id())] {
        m_msgWindow->SetTabCaption(contact, alias);
    });
}

void CMainWnd::OnMessageReceived(const EventData& event)
{
    const MessageRecord* message = ValueOf<MessagePayload>(event.d2);
    if (!message)
        return;
    // A service message is shown in the chat but not stored, so it may be lost with the window.
    // Other kinds go on to be written to the history.
    if (message->kind == MessageKind::Service)
        return PostWindowWork(Handle(), [this, message = *message] { HandleServiceMessage(message); });
    PostToMainThread([this, message = *message, from = CopyHistoryContact(message->contact)] {
        HandleReceivedMessage(message, from);
    });
}

void CMainWnd::OnMessageAck(const EventData& event)
{
    PostWindowWork(Handle(), [this, contact = event.Id(), messageId = IntOf(event.d2)] {
        // Tested inside the lambda because the set belongs to the main thread. If message 7 was
        // reported as not delivered and an acknowledgement follows, 7 is in the set and its
        // warning stays; in the opposite order, MarkUndelivered replaces the acknowledged icon.
        if (!m_reportedNotDelivered.contains(messageId))
            m_msgWindow->SetMessageState(contact, messageId, SkinImage::MessageOutAck);
    });
}

void CMainWnd::OnMessageNotDelivered(const EventData& event)
{
    // Like a message, the notice reaches the history even when the window has gone.
    if (const DeliveryFailure* failure = ValueOf<DeliveryFailurePayload>(event.d2)) {
        // The contact's id finds the chat, while the copied history contact finds the file without
        // asking the account again.
        PostToMainThread([this, failure = *failure, contact = event.Id(), to = CopyHistoryContact(event.Id())] {
            HandleUndeliveredMessage(contact, failure, to);
        });
    }
}

// Call it on the listener's thread only. An account that is not in the map yet gets an empty entry
// there, so the lookup itself cannot fail.
HistoryContact CMainWnd::CopyHistoryContact(ContactId contact)
{
    return GetHistoryContact(contact, m_accountNames[g_ContactListData->GetItemAccount(contact)]);
}
