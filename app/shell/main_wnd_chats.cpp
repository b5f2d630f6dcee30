// Opening a chat, and the main thread's part of the two message roads.

#include "app/services/built_in_services.h"
#include "app/services/contact_lookup.h"
#include "app/shell/alerts/alerts_manager.h"
#include "app/shell/alerts/notifications_manager.h"
#include "app/shell/main_wnd.h"
#include "app/ui/dialogs/account_dialogs.h"
#include "app/ui/global_settings.h"
#include "platform/unicode.h"

#include <algorithm>

namespace {

// Where the message now ends the contact's file, which the notice of a sent message names it by.
std::optional<HistoryMessageRef> StoreInHistory(const HistoryContact& contact, MessageDirection direction,
                                                const MessageRecord& message)
{
    std::optional<HistoryMessageRef> stored;
    CHistoryFile::AppendMessage(contact, GlobalSettings(), direction, message.time, message.text, &stored);
    return stored;
}

// How many sent messages a late notice of one that did not arrive can still name, how much of their text is kept for
// that, and how much of it the notice quotes.
constexpr size_t kNamedSentMessages = 1000;
constexpr size_t kNamedSentUnits = 4 * 1024 * 1024;
constexpr int kQuoteLength = 40;

// A piece of a message on one line, cut between characters.
CRyvString OpeningOf(const CRyvString& text)
{
    std::u16string opening(text.Left(kQuoteLength).View());
    std::ranges::replace_if(
        opening, [](char16_t c) { return c == u'\r' || c == u'\n' || c == u'\t'; }, u' ');
    if (static_cast<int>(opening.size()) < text.GetLength())
        opening += u'…';
    return CRyvString(opening);
}

// What the chat and the history say of a message that did not reach its contact whole, and where in its text, when
// that is known, what did not arrive begins.
struct UndeliveredNotice {
    CRyvString text;
    CRyvString quote;
};

UndeliveredNotice NoticeOf(const DeliveryFailure& failure, const CRyvString* sentText)
{
    const bool partly = failure.arrivedLength > 0;
    static constexpr TextId kTexts[2][2] = {{TextId::MessageNotDelivered, TextId::MessagePartlyDelivered},
                                            {TextId::MessageMayNotBeDelivered, TextId::MessagePartMayNotBeDelivered}};
    UndeliveredNotice notice{Text(kTexts[failure.uncertain][partly])};
    if (!failure.reason.IsEmpty())
        notice.text += u": " + failure.reason;
    if (!sentText)
        return notice;
    int rest = std::clamp(failure.arrivedLength, 0, sentText->GetLength());
    if (platform::SplitsPair(sentText->View(), rest))
        --rest;
    notice.quote = u" «" + CRyvString(rest > 0 ? u"…" : u"") + OpeningOf(sentText->Substring(rest)) + u"»";
    return notice;
}

int IncomingIcon(const MessageRecord& message)
{
    if (message.icon != kNoImage)
        return message.icon;
    return message.kind == MessageKind::Offline ? SkinImage::MessageOffline : SkinImage::MessageIn;
}

} // namespace

void CMainWnd::OpenChat(ContactId contact)
{
    if (!m_msgWindow->HasTab(contact)) {
        const AccountId account = g_ContactListData->GetItemAccount(contact);
        if (account == 0)
            return;
        AddChatTab(contact, account);
    }
    m_msgWindow->SelectTab(contact);
    m_msgWindow->Show(true);
}

void CMainWnd::ShowMsgWindow()
{
    m_msgWindow->Show(true);
}

void CMainWnd::ShowHistory(ContactId contact)
{
    ShowHistoryDlg(*m_msgWindow, Handle(), contact);
}

bool CMainWnd::SendText(CMsgWindow&, ContactId contact, const CRyvString& text)
{
    const AccountId account = g_ContactListData->GetItemAccount(contact);
    // For a contact that is gone, account 0 would answer with the global status.
    if (account == 0 || !IsConnectedStatus(g_ProtocolsManager->GetStatus(account)))
        return false;
    const MessageRecord message{
        .contact = contact, .id = m_nextMessageId++, .icon = SkinImage::MessageOut, .text = text};
    if (!g_ProtocolsManager->SendMessage(account, message, false))
        return false;
    Alerts().Play(AlertEvent::MessageSent);
    return true;
}

void CMainWnd::AddMenuItems(CMsgWindow&, ContactId contact, CPopupMenu& menu)
{
    g_ProtocolsManager->InitMessageWindowMenu(g_ContactListData->GetItemAccount(contact), contact, menu);
}

void CMainWnd::TabRead(CMsgWindow&, ContactId contact)
{
    m_contactList->RemovePendingEvents(contact);
    Notifications().RemoveContact(contact);
}

void CMainWnd::ShowContactDetails(CMsgWindow& window, ContactId contact)
{
    ::ShowContactDetails(window, contact);
}

LayeredIcon CMainWnd::TabIcon(const ContactStatusInfo& status)
{
    return status.statusIcons.IsEmpty() ? LayeredIcon() : status.statusIcons[0];
}

void CMainWnd::AddChatTab(ContactId contact, AccountId account)
{
    ContactStatusInfo status;
    g_ProtocolsManager->GetContactStatusInfo(account, contact, status);
    m_msgWindow->AddTab(contact, GetAlias(contact), TabIcon(status));
    if (const auto lines = TakeOpeningLines(contact); !lines.IsEmpty())
        m_msgWindow->AddMessages(contact, lines);
}

// The end of the history, a separator, and what arrived while the chat was closed.
CRyvArray<MessageLine> CMainWnd::TakeOpeningLines(ContactId contact)
{
    std::vector<PendingLine> pending = std::move(m_pendingLines[contact]);
    m_pendingLines.erase(contact);

    CRyvArray<MessageLine> lines;
    if (GlobalSettings().HistShowInMW) {
        // The file ends with those of the pending lines that could be stored.
        const auto stored = std::ranges::count_if(pending, &PendingLine::inHistory);
        const auto count = static_cast<size_t>(GlobalSettings().HistMsgCountForShow + stored);
        CHistoryFile::ReadLast(GetHistoryContact(contact), m_msgWindow->GetYourName(), count, lines);
        for (int i = 0; i < stored; ++i)
            lines.RemoveAt(lines.GetCount() - 1);
    }
    if (!lines.IsEmpty())
        lines.Add({LineKind::Separator});
    for (PendingLine& held : pending)
        lines.Add(std::move(held.line));
    return lines;
}

void CMainWnd::HandleSentMessage(const MessageRecord& message, const HistoryContact& to)
{
    const std::optional<HistoryMessageRef> stored = StoreInHistory(to, MessageDirection::Sent, message);
    if (const auto [sent, added] = m_sentMessages.try_emplace(message.id, message.time, message.text, stored); added) {
        m_sentOrder.push_back(message.id);
        m_sentUnits += sent->second.text.GetLength();
    }
    while (m_sentOrder.size() > kNamedSentMessages || (m_sentOrder.size() > 1 && m_sentUnits > kNamedSentUnits)) {
        m_sentUnits -= m_sentMessages[m_sentOrder.front()].text.GetLength();
        m_sentMessages.erase(m_sentOrder.front());
        m_sentOrder.pop_front();
    }
    if (!IsWindow(Handle()))
        return;

    // An account may report a message that it could not send before the message is shown.
    const bool undelivered = m_reportedNotDelivered.contains(message.id);
    AddChatLine(message.contact,
                {LineKind::Outgoing, message.id, undelivered ? SkinImage::Warning : message.icon,
                 m_msgWindow->GetYourName(), FormatLineTime(message.time), message.text},
                stored.has_value(), Hold::IfHeld);
}

// The message keeps its place and its text, with a warning in place of its icon, and a notice below says why. The
// history keeps the notice as the chat shows it, and which message it names, so that both read back as they were.
void CMainWnd::HandleUndeliveredMessage(ContactId contact, const DeliveryFailure& failure, const HistoryContact& to)
{
    const auto sent = m_sentMessages.find(failure.messageId);
    const bool named = sent != m_sentMessages.end();
    const auto [notice, opening] = NoticeOf(failure, named ? &sent->second.text : nullptr);

    const bool firstReport = m_reportedNotDelivered.insert(failure.messageId).second;
    if (!firstReport)
        return;
    const bool inHistory =
        CHistoryFile::IsSaved(to, GlobalSettings()) &&
        CHistoryFile::AppendNotice(to, GlobalSettings(), CRyvTime(), notice, opening,
                                   named ? sent->second.stored : std::nullopt) == HistoryResult::Done;
    if (!IsWindow(Handle()))
        return;

    MarkUndelivered(contact, failure.messageId);
    AddChatLine(contact, {LineKind::Service, kNoMessageId, SkinImage::Warning, notice, opening}, inHistory,
                Hold::IfHeld);
}

// The pending lines must stay the end of the history: only a received message begins to hold lines for a chat.
void CMainWnd::AddChatLine(ContactId contact, const MessageLine& line, bool inHistory, Hold hold)
{
    if (m_msgWindow->HasTab(contact))
        m_msgWindow->AddMessage(contact, line);
    else if (hold == Hold::Begin)
        m_pendingLines[contact].push_back({line, inHistory});
    else if (const auto pending = m_pendingLines.find(contact); pending != m_pendingLines.end())
        pending->second.push_back({line, inHistory});
}

void CMainWnd::MarkUndelivered(ContactId contact, uint32_t messageId)
{
    m_msgWindow->SetMessageState(contact, messageId, SkinImage::Warning);
    if (const auto pending = m_pendingLines.find(contact); pending != m_pendingLines.end()) {
        for (PendingLine& held : pending->second) {
            if (held.line.kind == LineKind::Outgoing && held.line.id == messageId)
                held.line.stateIcon = SkinImage::Warning;
        }
    }
}

void CMainWnd::HandleReceivedMessage(const MessageRecord& message, const HistoryContact& from)
{
    const bool inHistory = StoreInHistory(from, MessageDirection::Received, message).has_value();
    if (!IsWindow(Handle()))
        return;

    const uint32_t eventId = m_nextEventId++;
    const int icon = IncomingIcon(message);
    m_contactList->MarkContact(message.contact, eventId, icon);

    AddChatLine(message.contact,
                {LineKind::Incoming, message.id, icon, from.alias, FormatLineTime(message.time), message.text},
                inHistory, Hold::Begin);

    Alerts().Play(AlertEvent::IncomingMessage);
    if (!IsReadingChat(message.contact))
        Notifications().ShowMessage(eventId, icon, message.contact, from.alias, message.text);
}

bool CMainWnd::IsReadingChat(ContactId contact) const
{
    return m_msgWindow->IsVisible() && m_msgWindow->GetCurrentContact() == contact &&
           GetForegroundWindow() == m_msgWindow->Handle();
}

// The list may not know the event: a message for the current chat leaves no mark, even while Ryv is out of sight.
void CMainWnd::OnNotificationAnswer(uint32_t eventId, ContactId contact, bool open)
{
    if (!IsWindow(Handle()))
        return;
    m_contactList->UnmarkEvent(eventId);
    if (!open)
        return;
    OpenChat(contact);
    SetForegroundWindow(m_msgWindow->HasTab(contact) ? m_msgWindow->Handle() : Handle());
}

void CMainWnd::HandleServiceMessage(const MessageRecord& message)
{
    OpenChat(message.contact);
    m_msgWindow->AddMessage(message.contact,
                            {LineKind::Service, message.id, message.icon, message.text, message.extraText});
}
