// The operations that are a command to one account.

#include "app/services/protocols/protocols_manager.h"

using namespace Services;
using namespace commands;

namespace Protocols {
namespace {

constexpr int kStatusMenu = 0;

// Gives the account's answer, and takes over what it filled in if that came in time.
template <class T, class Send>
int Fill(T& object, Send send)
{
    int answer = 0;
    if (auto filled = Ask(object, [&](Payload payload) { return answer = send(std::move(payload)); }))
        object = std::move(*filled);
    return answer;
}

} // namespace

int CProtocolsManager::Post(AccountId account, std::u16string_view command, Payload d1, Payload d2)
{
    return m_bus.SendToListener(ListenerOf(account), kGuid, command, std::move(d1), std::move(d2), Delivery::Post);
}

int CProtocolsManager::Send(AccountId account, std::u16string_view command, Payload d1, Payload d2)
{
    return m_bus.SendToListener(ListenerOf(account), kGuid, command, std::move(d1), std::move(d2), Delivery::Wait);
}

template <class T>
int CProtocolsManager::FillFirst(AccountId account, std::u16string_view command, T& d1, Payload d2)
{
    return Fill(d1, [&](Payload copy) { return Send(account, command, std::move(copy), std::move(d2)); });
}

template <class T>
int CProtocolsManager::FillSecond(AccountId account, std::u16string_view command, Payload d1, T& d2)
{
    return Fill(d2, [&](Payload copy) { return Send(account, command, std::move(d1), std::move(copy)); });
}

bool CProtocolsManager::GetImages(AccountId account, uint32_t value)
{
    return Send(account, kGetImages, MakeInt(value)) == 0;
}

bool CProtocolsManager::GetContactStatusInfo(AccountId account, ContactId contact, ContactStatusInfo& status)
{
    return FillSecond(account, kGetContactStatusInfo, MakeInt(contact), status) == 0;
}

bool CProtocolsManager::GetContactStatuses(AccountId account, ContactStatusQueries& contacts)
{
    return FillFirst(account, kGetContactStatuses, contacts) == 0;
}

bool CProtocolsManager::InitRootMenu(AccountId account, CPopupMenu& menu)
{
    return FillSecond(account, kInitRootMenu, nullptr, menu) == 0;
}

bool CProtocolsManager::InitGroupMenu(AccountId account, ContactId group, CPopupMenu& menu)
{
    return FillSecond(account, kInitGroupMenu, MakeInt(group), menu) == 0;
}

bool CProtocolsManager::InitContactMenu(AccountId account, ContactId contact, CPopupMenu& menu)
{
    return FillSecond(account, kInitContactMenu, MakeInt(contact), menu) == 0;
}

bool CProtocolsManager::InitMessageWindowMenu(AccountId account, ContactId contact, CPopupMenu& menu)
{
    return FillSecond(account, kInitMessageWindowMenu, MakeInt(contact), menu) == 0;
}

bool CProtocolsManager::InitFindMenu(AccountId account, ContactId foundUser, CPopupMenu& menu)
{
    return FillSecond(account, kInitFindMenu, MakeInt(foundUser), menu) == 0;
}

bool CProtocolsManager::RenameGroup(AccountId account, ContactId group, const CRyvString& name)
{
    return Send(account, kRenameGroup, MakeInt(group), MakeString(name)) == 0;
}

bool CProtocolsManager::CreateGroup(AccountId account, const CRyvString& name)
{
    return Post(account, kCreateGroup, MakeString(name)) == kQueued;
}

bool CProtocolsManager::DeleteGroup(AccountId account, ContactId group)
{
    return Post(account, kDeleteGroup, MakeInt(group)) == kQueued;
}

bool CProtocolsManager::RenameContact(AccountId account, ContactId contact, const CRyvString& name)
{
    return Post(account, kRenameContact, MakeInt(contact), MakeString(name)) == kQueued;
}

bool CProtocolsManager::MoveContact(AccountId account, ContactId contact, ContactId group)
{
    return Post(account, kMoveContact, MakeInt(contact), MakeInt(group)) == kQueued;
}

bool CProtocolsManager::DeleteContact(AccountId account, ContactId contact)
{
    return Post(account, kDeleteContact, MakeInt(contact)) == kQueued;
}

bool CProtocolsManager::NotifyContactAddedToNotInList(AccountId account, ContactId contact)
{
    return Post(account, kContactAddedToNotInList, MakeInt(contact)) == kQueued;
}

bool CProtocolsManager::SendMessage(AccountId account, const MessageRecord& message, bool noSentEvent)
{
    if (Post(account, kSendMessage, MakePayload<MessagePayload>(message)) != kQueued)
        return false;
    if (!noSentEvent)
        m_endpoint.Post(events::kMessageSent, MakeInt(account), MakePayload<MessagePayload>(message));
    return true;
}

int CProtocolsManager::GetOptionsDlgInfo(AccountId account, PaneList& panes)
{
    return account == kAllAccounts ? 0 : FillFirst(account, kGetOptionsDlgInfo, panes);
}

int CProtocolsManager::GetAccountDetailsDlgInfo(AccountId account, PaneList& panes)
{
    return account == kAllAccounts ? 0 : FillFirst(account, kGetAccountDetailsDlgInfo, panes);
}

int CProtocolsManager::GetContactDetailsDlgInfo(AccountId account, ContactId contact, PaneList& panes)
{
    return account == kAllAccounts ? 0 : FillSecond(account, kGetContactDetailsDlgInfo, MakeInt(contact), panes);
}

int CProtocolsManager::GetFindUserDlgInfo(AccountId account, PaneList& panes)
{
    return account == kAllAccounts ? 0 : FillSecond(account, kGetFindUserDlgInfo, nullptr, panes);
}

int CProtocolsManager::Search(AccountId account, int searchKind)
{
    return account == kAllAccounts ? 0 : Send(account, kSearch, MakeInt(searchKind));
}

int CProtocolsManager::SetStatus(AccountId account, int status)
{
    return account == kAllAccounts ? SetStatusOfAll(status) : Post(account, kSetStatus, MakeInt(status));
}

int CProtocolsManager::GetStatus(AccountId account)
{
    if (account == kAllAccounts)
        return GetGlobalStatus();
    const int status = Send(account, kGetStatus);
    return status == kUnknownId ? kStatusOffline : status;
}

int CProtocolsManager::GetStatusInfo(AccountId account, int status, StatusInfo& info)
{
    if (account != kAllAccounts)
        return FillSecond(account, kGetStatusInfo, MakeInt(status), info);
    GetGlobalStatusInfo(status, info);
    return 0;
}

int CProtocolsManager::GetStatusMenuInfo(AccountId account, int menuKind, CPopupMenu& menu)
{
    if (account != kAllAccounts)
        return FillFirst(account, kGetStatusMenuInfo, menu, MakeInt(menuKind));
    if (menuKind == kStatusMenu)
        FillGlobalStatusMenu(menu);
    return 0;
}

} // namespace Protocols
