/*
 * Queues notifications by section and shows the front one of the first section that isn't empty.
 * Queue starts the cycle when nothing is current, ShowNext makes an item current and starts the
 * step timer, and OnTimer or OnKey finishes it through EndCurrent. The timer keeps running for one
 * more step after that, and that step calls ShowNext again, which stops the timer once all
 * sections are empty. A message that runs out of time goes back into the queue as a reminder.
 */
#include "app/shell/alerts/notifications_manager.h"

#include "app/services/contact_lookup.h"
#include "app/shell/alerts/alerts_manager.h"
#include "app/shell/alerts/notification_text.h"
#include "app/ui/app_resources.h"
#include "app/ui/global_settings.h"

#include <algorithm>

namespace {

constexpr int kStepTimer = 1;
// At the default step of 500 ms an item stays for 14 steps, or 7 seconds.
constexpr int kStepsToAnswer = 14;
// Has to match the place of Open among the keys that ContentOf lists.
constexpr int kOpenKey = 0;
// More than a bubble has room for.
constexpr int kLongestText = 500;

const CEventsSettings& Options()
{
    return GlobalSettings();
}

CRyvString Shortened(const CRyvString& text)
{
    // 500 characters stay whole, while 501 become 500 and the ellipsis. Cutting comes before
    // escaping, so it cannot split an entity such as "&amp;".
    return text.GetLength() > kLongestText ? text.Left(kLongestText) + u"…" : text;
}

bool MayInterruptUser()
{
    return !(Options().DontShowIfOccupied && IsUserBusy()) && !(Options().DontShowIfActive && GetForegroundWindow());
}

} // namespace

CNotificationsManager::CNotificationsManager(std::chrono::milliseconds step) : m_step(step)
{
    CreateWindow(nullptr, WS_POPUP, {}, Procedure());
}

void CNotificationsManager::ShowMessage(uint32_t eventId, int icon, ContactId contact, const CRyvString& alias,
                                        const CRyvString& text)
{
    const auto body = [text = Shortened(text)] { return MessageBody(text, Smilies().GetAll()); };
    Queue(kMessages, {Kind::Message, icon, Shortened(alias), body, contact, eventId});
}

void CNotificationsManager::ShowSignOn(ContactId contact)
{
    // The options are asked only on arrival, so a sign-on that is already queued still gets its
    // bubble if they are switched off meanwhile.
    if (!Options().TurnOff && Options().SignOn)
        ShowPresence(contact, true);
}

void CNotificationsManager::ShowSignOff(ContactId contact)
{
    if (!Options().TurnOff && Options().SignOff)
        ShowPresence(contact, false);
}

void CNotificationsManager::ShowPresence(ContactId contact, bool signedOn)
{
    const AccountId account = g_ContactListData->GetItemAccount(contact);
    const CRyvString accountName = g_ProtocolsManager->GetAccountProtocol(account).protocolName + u" " +
                                   g_ProtocolsManager->GetAccountName(account, false);
    // The names are looked up now and copied, so the bubble shows them as they were when the
    // status changed, however long it waits.
    const auto body = [=, alias = Shortened(GetAlias(contact))] { return StatusBody(alias, signedOn, accountName); };
    Queue(kPresence, {Kind::Information, SkinImage::Info, Text(TextId::Status), body, contact});
}

void CNotificationsManager::ShowNewVersion(int build)
{
    const CRyvString text = Text(TextId::NewVersionPrefix) + CRyvString(build) + Text(TextId::NewVersionSuffix);
    Queue(kNotices, {Kind::Information, SkinImage::Info, Text(TextId::Information), [text] { return TextBody(text); }});
}

void CNotificationsManager::ShowWarning(const CRyvString& text)
{
    const auto body = [text = Shortened(text)] { return TextBody(text); };
    Queue(kNotices, {Kind::Warning, SkinImage::Warning, Text(TextId::Warning), body});
}

void CNotificationsManager::RemoveContact(ContactId contact)
{
    for (auto& section : m_queue)
        std::erase_if(section, [contact](const NotificationItem& item) { return item.contact == contact; });
    if (m_current && m_current->contact == contact)
        EndCurrent();
}

void CNotificationsManager::Queue(Section section, NotificationItem item)
{
    m_queue[section].push_back(std::move(item));
    // A reminder gives way at once and returns to the front of its section, so it is the first
    // reminder to be shown again. Other kinds keep their place, and the new item waits.
    if (m_current && m_current->kind == Kind::Reminder)
        m_queue[kReminders].push_front(EndCurrent());
    if (!m_current)
        ShowNext();
}

void CNotificationsManager::ShowNext()
{
    const auto section = std::ranges::find_if(m_queue, [](const auto& items) { return !items.empty(); });
    if (section == m_queue.end())
        return KillTimer(Handle(), kStepTimer);
    m_current = std::move(section->front());
    section->pop_front();

    // With events turned off a message still becomes current without a bubble: it can blink the
    // LED, and it turns into a reminder after the usual time.
    if (!m_current->IsMessage() || !Options().TurnOff)
        m_bubble.emplace(ContentOf(*m_current), [this](int key) { OnKey(key); });
    if (m_current->IsMessage() && Options().UseBlinking)
        m_led.Blink();
    m_stepsShown = 0;
    SetTimer(Handle(), kStepTimer, m_step);
}

BubbleContent CNotificationsManager::ContentOf(const NotificationItem& item) const
{
    BubbleContent content = item.body();
    content.title = item.title.View();
    content.icon = SkinImages().Get(item.icon);
    for (const TextId key : item.IsMessage() ? std::vector{TextId::Open, TextId::Hide} : std::vector{TextId::Ok})
        content.keys.emplace_back(Text(key).View());
    content.straightToTray =
        !Options().ShowMsg || item.kind == Kind::Reminder || (item.kind == Kind::Message && !MayInterruptUser());
    // A warning is critical even if it goes straight to the tray, a message only if it may pop up
    // and the option to wake the device is set.
    content.critical =
        item.kind == Kind::Warning || (item.kind == Kind::Message && !content.straightToTray && Options().WakeUp);
    return content;
}

void CNotificationsManager::OnTimer(int)
{
    if (!m_current)
        return ShowNext();
    if (m_bubble && m_current->kind != Kind::Warning && !Options().DontBlinking)
        m_bubble->ToggleIcon();
    // A reminder doesn't count steps. It stays until a key is pressed, something new is queued or
    // its contact is removed.
    if (m_current->kind == Kind::Reminder || ++m_stepsShown < kStepsToAnswer)
        return;

    // Only a message comes back, with its contact and event id unchanged, so that a late answer
    // still names the right event. Information and warnings are simply over.
    if (NotificationItem unanswered = EndCurrent(); unanswered.kind == Kind::Message) {
        unanswered.kind = Kind::Reminder;
        m_queue[kReminders].push_back(std::move(unanswered));
    }
}

// A bubble that has ended reports no key, so there is a current item.
void CNotificationsManager::OnKey(int key)
{
    // The item is ended before the callback runs, so whatever the callback queues or removes no
    // longer meets it as the current one.
    if (const NotificationItem answered = EndCurrent(); answered.IsMessage() && m_onAnswer)
        m_onAnswer(answered.eventId, answered.contact, key == kOpenKey);
}

// The next one follows after a pause of one step, or sooner when something new is queued.
CNotificationsManager::NotificationItem CNotificationsManager::EndCurrent()
{
    m_bubble.reset();
    m_led.Restore();
    SetTimer(Handle(), kStepTimer, m_step);
    // There must be a current item, which the callers make sure of. Emptying m_current is what
    // tells OnTimer to show the next one.
    return *std::exchange(m_current, std::nullopt);
}
