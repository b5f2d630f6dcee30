#pragma once

#include "common/ui/wnd.h"
#include "platform/led.h"
#include "platform/ui/bubble.h"
#include "sdk/records.h"

#include <array>
#include <deque>
#include <optional>

// Shows notifications one at a time, the most urgent first, and blinks for them. A message that gets no answer stays as
// a reminder. It lives on the main thread and steps by the timer of its hidden window.
class CNotificationsManager final : private UI::CRyvWMUI_Wnd {
public:
    using AnswerCallback = std::function<void(uint32_t eventId, ContactId contact, bool open)>;

    static constexpr std::chrono::milliseconds kStep{500};

    explicit CNotificationsManager(std::chrono::milliseconds step = kStep);

    // Told of Open and Hide.
    void SetAnswerCallback(AnswerCallback callback) { m_onAnswer = std::move(callback); }

    void ShowMessage(uint32_t eventId, int icon, ContactId contact, const CRyvString& alias, const CRyvString& text);
    void ShowSignOn(ContactId contact);
    void ShowSignOff(ContactId contact);
    void ShowNewVersion(int build);
    void ShowWarning(const CRyvString& text);

    // Drops what concerns the contact, shown or queued.
    void RemoveContact(ContactId contact);

private:
    enum class Kind { Warning, Information, Message, Reminder };
    // In the order in which they are served.
    enum Section { kNotices, kPresence, kMessages, kReminders, kSectionCount };

    struct NotificationItem {
        Kind kind;
        int icon;
        CRyvString title;
        // A message's is made from its text when its turn comes, since a flood may leave thousands waiting.
        std::function<BubbleContent()> body;
        ContactId contact = 0;
        uint32_t eventId = 0;

        bool IsMessage() const { return kind == Kind::Message || kind == Kind::Reminder; }
    };

    void ShowPresence(ContactId contact, bool signedOn);
    void Queue(Section section, NotificationItem item);
    void ShowNext();
    BubbleContent ContentOf(const NotificationItem& item) const;
    void OnTimer(int id) override;
    void OnKey(int key);
    NotificationItem EndCurrent();

    const std::chrono::milliseconds m_step;
    AnswerCallback m_onAnswer;
    std::array<std::deque<NotificationItem>, kSectionCount> m_queue;
    std::optional<NotificationItem> m_current;
    int m_stepsShown = 0;
    // Absent for a message while events are turned off.
    std::optional<Bubble> m_bubble;
    platform::Led m_led{platform::Led::Kind::Notification};
};
