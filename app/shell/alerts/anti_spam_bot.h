#pragma once

#include "app/ui/settings_listener.h"
#include "sdk/records.h"

#include <mutex>
#include <unordered_map>

// Lets a stranger's messages through once he has answered the user's question. The main window's listener asks it, and
// the main thread tells it of new options; the lock guards the table.
class CAntiSpamBot {
public:
    // Whether to deliver the message. The bot's own texts reach neither the chat nor the history.
    bool Check(ContactId contact, const MessageRecord& message);
    void OnSettingsChanged(SettingsChange change);

private:
    enum class Standing { Asked, Passed, Failed };

    std::mutex m_lock;
    std::unordered_map<ContactId, Standing> m_strangers;
};
