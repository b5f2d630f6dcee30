/*
 * Holds back messages from strangers until they answer a question. Check returns whether a message
 * may pass, and m_strangers remembers under the lock how far each contact has come.
 */
#include "app/shell/alerts/anti_spam_bot.h"

#include "app/services/built_in_services.h"
#include "app/ui/global_settings.h"

namespace {

// It only posts, as it must: the account is waiting for the verdict.
void Send(ContactId contact, const CRyvString& text)
{
    const MessageRecord message{.contact = contact, .icon = 0, .text = text};
    g_ProtocolsManager->SendMessage(g_ContactListData->GetItemAccount(contact), message, true);
}

} // namespace

// A first message is refused and starts the question. The next is taken as the answer, and is
// refused too even when right; only the Check after that returns true and forgets the contact. A
// wrong answer leaves the contact Failed, with no second try.
bool CAntiSpamBot::Check(ContactId contact, const MessageRecord& message)
{
    const CAntispamSettings& options = GlobalSettings();
    if (!options.AntispamEnable)
        return true;

    const std::scoped_lock lock(m_lock);
    if (const auto known = m_strangers.find(contact); known != m_strangers.end() && known->second == Standing::Passed) {
        m_strangers.erase(known);
        return true;
    }
    // What was refused once neither starts the question again nor answers it.
    if (message.heldBack)
        return false;

    const auto [stranger, isNew] = m_strangers.try_emplace(contact, Standing::Asked);
    Standing& standing = stranger->second;
    if (isNew) {
        Send(contact, options.AntispamQuestion.Get());
    } else if (standing == Standing::Asked) {
        // Case is ignored, but the whole text must match: "BLUE" answers "blue", "it is blue" does
        // not.
        const bool right = message.text.Lowered() == options.AntispamAnswer.Get().Lowered();
        standing = right ? Standing::Passed : Standing::Failed;
        if (right)
            Send(contact, options.AntispamConfirm.Get());
    }
    return false;
}

void CAntiSpamBot::OnSettingsChanged(SettingsChange change)
{
    const std::scoped_lock lock(m_lock);
    // A new answer drops only contacts still being asked, so their next message brings the
    // question again; Passed and Failed stay.
    if (change == SettingsChange::AntispamEnable)
        m_strangers.clear();
    else if (change == SettingsChange::AntispamAnswer)
        std::erase_if(m_strangers, [](const auto& stranger) { return stranger.second == Standing::Asked; });
}
