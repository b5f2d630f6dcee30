// The contact list's listener. Its handlers run on the listener's thread; what they post runs on the main thread.

#include "app/services/built_in_services.h"
#include "app/services/contact_lookup.h"
#include "app/shell/alerts/alerts_manager.h"
#include "app/shell/alerts/notifications_manager.h"
#include "app/shell/cl_ctrl.h"
#include "app/shell/cl_keys.h"
#include "app/ui/app_resources.h"
#include "app/ui/global_settings.h"

namespace {

// Right after a login the server reports everybody who was online already.
constexpr int64_t kQuietSecondsAfterLogon = 120;

// Runs on the main thread, as part of the change that OnContactStatusChanged posts, and gets the
// result of the tree's status update. It either drops the change or turns it into a sound or a
// notification.
void AnnouncePresence(ContactId contact, PresenceChange change)
{
    if (change == PresenceChange::None)
        return;
    const AccountId account = g_ContactListData->GetItemAccount(contact);
    // Without an account there is no status or logon date to judge the change by.
    if (account == 0)
        return;
    // A sign-off is shown while the account itself is still connected. When the account goes
    // offline, its contacts go with it, and that is not news about them.
    if (change == PresenceChange::SignedOff) {
        // The option is looked at first, because asking the account means waiting for it.
        if (GlobalSettings().SignOff && g_ProtocolsManager->GetStatus(account) != kStatusOffline)
            Notifications().ShowSignOff(contact);
        return;
    }
    // An account without a logon date counts as logged on at time 0, so the quiet period is long
    // over for it.
    const int64_t logon = g_ProtocolsManager->GetLogonDate(account).value_or(CRyvTime(0)).GetUnixTime();
    // With a logon at second 1000, a contact that appears at 1120 is still passed over, since 120
    // is not greater than 120. One that appears at 1121 is announced.
    if (CRyvTime().GetUnixTime() - logon > kQuietSecondsAfterLogon) {
        Alerts().Play(AlertEvent::ContactOnline);
        Notifications().ShowSignOn(contact);
    }
}

} // namespace

std::span<const EventRoute<CCLCtrl>> CCLCtrl::Routes()
{
    constexpr RYV_GUID kProtocols = Protocols::IProtocolsManager::kGuid;
    constexpr RYV_GUID kList = Services::IContactListData::kGuid;
    // Static, because the returned span points into this table after the function has ended.
    static constexpr EventRoute<CCLCtrl> kRoutes[] = {
        {kProtocols, events::kAdded, &CCLCtrl::OnAccountAdded},
        {kProtocols, events::kDeleted, &CCLCtrl::OnAccountDeleted},
        {kProtocols, events::kAccountChanged, &CCLCtrl::OnAccountChanged},
        {kList, events::kTransactionBegin, &CCLCtrl::OnTransactionBegin},
        {kList, events::kTransactionEnd, &CCLCtrl::OnTransactionEnd},
        {kList, events::kGroupAdded, &CCLCtrl::OnGroupAdded},
        {kList, events::kGroupDelete, &CCLCtrl::OnGroupDelete},
        {kList, events::kGroupChanged, &CCLCtrl::OnGroupChanged},
        {kList, events::kContactAdded, &CCLCtrl::OnContactAdded},
        {kList, events::kContactDelete, &CCLCtrl::OnContactDelete},
        {kList, events::kContactStatusChanged, &CCLCtrl::OnContactStatusChanged},
        {kList, events::kContactChanged, &CCLCtrl::OnContactChanged},
    };
    return kRoutes;
}

int CCLCtrl::OnEvent(const RYV_GUID& source, const CRyvString& name, Services::CSharedData* d1,
                     Services::CSharedData* d2)
{
    // Gathered contacts are posted before another event is handled, so their rows are in the tree
    // by the time that event's change runs. Otherwise a status change or a deletion could overtake
    // the contact that it is about.
    if (name != events::kContactAdded)
        PostAddedContacts();
    RouteEvent(Routes(), *this, source, name, {d1, d2});
    return 0;
}

// One refresh follows all the changes that are already queued.
template <class Change>
void CCLCtrl::PostChange(Change change)
{
    PostWindowWork(Handle(), [this, change = std::move(change)]() mutable {
        change();
        // During a transaction the test stops at the first operand and leaves m_refreshPosted
        // alone, so the change that ends the transaction can still post the refresh. Outside one,
        // with changes A, B and C queued, A posts the refresh behind C, while B and C find the
        // flag set.
        if (m_inTransaction || std::exchange(m_refreshPosted, true))
            return;
        PostWindowWork(Handle(), [this] {
            // Cleared before the refresh, so that a later change posts a new one.
            m_refreshPosted = false;
            Refresh();
        });
    });
}

void CCLCtrl::OnAccountAdded(const EventData& event)
{
    // The account's details are fetched here, on the listener's thread, and captured by value. The
    // posted work then touches nothing but the tree.
    const AccountId account = event.Id();
    const CRyvString name = g_ProtocolsManager->GetAccountName(account, false);
    const int image = g_ProtocolsManager->GetAccountProtocol(account).imageIndex;
    const bool open = g_ProtocolsManager->GetAccountSettingInt8(account, cl_keys::kAccountOpen).value_or(true);
    PostChange([=, this] { m_tree.AddAccount(account, name, image, open); });
}

void CCLCtrl::OnAccountDeleted(const EventData& event)
{
    PostChange([this, account = event.Id()] { m_tree.RemoveAccount(account); });
}

void CCLCtrl::OnAccountChanged(const EventData& event)
{
    const AccountId account = event.Id();
    const CRyvString name = g_ProtocolsManager->GetAccountName(account, false);
    PostChange([=, this] { m_tree.RenameAccount(account, name); });
}

void CCLCtrl::OnTransactionBegin(const EventData&)
{
    // The two flags belong to different threads. This one takes effect at once for OnContactAdded,
    // while m_inTransaction is set through the queue and so covers the changes posted after this
    // point.
    m_collectsContacts = true;
    PostChange([this] { m_inTransaction = true; });
}

void CCLCtrl::OnTransactionEnd(const EventData&)
{
    // OnEvent has already posted the contacts still gathered, so they enter the tree before
    // m_inTransaction is cleared. The clearing change then brings the refresh for the whole
    // transaction.
    m_collectsContacts = false;
    PostChange([this] { m_inTransaction = false; });
}

void CCLCtrl::OnGroupAdded(const EventData& event)
{
    const ContactId group = event.Id();
    const AccountId account = g_ContactListData->GetItemAccount(group);
    const bool open = g_ContactListData->GetItemInt8(group, cl_keys::kGroupOpen).value_or(true);
    // The alias is read while the capture is made, on the listener's thread, not when the work
    // runs.
    PostChange([=, this, name = GetAlias(group)] { m_tree.AddGroup(account, group, name, open); });
}

void CCLCtrl::OnGroupDelete(const EventData& event)
{
    PostChange([this, group = event.Id()] { m_tree.RemoveGroup(group); });
}

void CCLCtrl::OnGroupChanged(const EventData& event)
{
    PostChange([this, group = event.Id(), name = GetAlias(event.Id())] { m_tree.RenameGroup(group, name); });
}

void CCLCtrl::OnContactAdded(const EventData& event)
{
    const AccountId account = g_ContactListData->GetItemAccount(event.Id());
    // A batch holds contacts of one account, because PostAddedContacts asks a single account for
    // the statuses. If contacts of accounts 1, 1 and 2 arrive, the third one first sends off the
    // other two.
    if (!m_addedContacts.empty() && m_addedContacts.front().account != account)
        PostAddedContacts();
    m_addedContacts.push_back({event.Id(), account, IntOf(event.d2), GetAlias(event.Id())});
    if (!m_collectsContacts)
        PostAddedContacts();
}

void CCLCtrl::PostAddedContacts()
{
    if (m_addedContacts.empty())
        return;
    // Leaves the member empty for the next batch.
    std::vector<CLContact> contacts = std::exchange(m_addedContacts, {});
    ContactStatusQueries statuses;
    for (const CLContact& contact : contacts)
        statuses.Add({contact.id});
    g_ProtocolsManager->GetContactStatuses(contacts.front().account, statuses);
    // Queries were added in the order of the contacts, so the two lists are matched by position.
    for (int i = 0; CLContact & contact : contacts)
        contact.status = std::move(statuses[i++].status);

    PostChange([this, contacts = std::move(contacts)]() mutable {
        for (CLContact& contact : contacts)
            m_tree.AddContact(std::move(contact));
    });
}

void CCLCtrl::OnContactDelete(const EventData& event)
{
    PostChange([this, contact = event.Id()] { m_tree.RemoveContact(contact); });
}

void CCLCtrl::OnContactStatusChanged(const EventData& event)
{
    const ContactStatusInfo* status = ValueOf<ContactStatusPayload>(event.d2);
    if (!status)
        return;
    // The status is copied out of the event, since the work runs after this handler has returned.
    PostChange([this, contact = event.Id(), status = *status]() mutable {
        AnnouncePresence(contact, m_tree.SetContactStatus(contact, std::move(status)));
    });
}

void CCLCtrl::OnContactChanged(const EventData& event)
{
    PostChange([this, contact = event.Id(), name = GetAlias(event.Id())] { m_tree.RenameContact(contact, name); });
}
