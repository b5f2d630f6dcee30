// Asking the directory for a user's details, and saving our own.

#include "protos/tuk/account.h"

#include "protos/tuk/directory/list_files.h"
#include "protos/tuk/pages/details_pages.h"
#include "protos/tuk/pages/search_pages.h"
#include "protos/tuk/wire/fields.h"

#include <algorithm>

namespace tuk {

int OscarAccount::GetAccountDetailsDlgInfo(PaneList& panes)
{
    // Does not wait for the answer: it comes later to MetaInfoReplyHandler, which stores the
    // details and reports them.
    RequestDetails(kOwnEntry, GetScreenName());
    LoadListFiles();
    AddOwnDetailsPages(*this, panes);
    return 0;
}

int OscarAccount::GetContactDetailsDlgInfo(ContactId contact, PaneList& panes)
{
    if (const auto screenName = m_contactList.GetItemString(contact, item_keys::kAccountName))
        RequestDetails(contact, *screenName);
    LoadListFiles();
    AddContactDetailsPages(*this, DetailsStore(m_contactList, contact), panes);
    return 0;
}

int OscarAccount::GetFindUserDlgInfo(PaneList& panes)
{
    LoadListFiles();
    AddFindUserPages(*this, panes);
    return 0;
}

void OscarAccount::SaveDetails(const CTlvChain& changes)
{
    SendPacket(MetaTlvRequest(NewMetaAddress(), changes));
}

void OscarAccount::RequestDetails(ContactId contact, const CRyvString& screenName)
{
    const MetaAddress address = NewMetaAddress();
    // Recorded only once the packet is accepted; otherwise the entry would wait for a reply that
    // cannot come.
    if (SendPacket(MetaValueRequest(address, ScreenNameNumber(screenName))))
        m_pendingMetaRequests.Set(address.requestId, contact);
}

void OscarAccount::MetaInfoReplyHandler(uint16_t requestId, const MetaDataReply& reply, bool last)
{
    const ContactId* pending = m_pendingMetaRequests.Find(requestId);
    if (!pending)
        return;
    // Copied before Erase, which would leave the pointer dangling. The entry stays until the last
    // part, because every part is matched by the same id. It goes even if that part holds no
    // details.
    const ContactId contact = *pending;
    if (last)
        m_pendingMetaRequests.Erase(requestId);

    const std::vector<Detail> details = ReadDetails(reply);
    if (details.empty())
        return;
    const auto storeIn = [&](const DetailsStore& store) {
        for (const auto& [key, value] : details)
            store.Set(key, value);
    };

    if (contact != kOwnEntry) {
        storeIn(DetailsStore(m_contactList, contact));
        // Only the first detail is looked at, so this relies on ReadDetails putting the nick at
        // the front of the part that carries it.
        if (details.front().key == detail_keys::kNick)
            AdoptNick(contact, details.front().value.text);
        Report(kKind, events::kContactDetailsReceived, MakeInt(contact));
    }
    // Not an else: the user's own account may also be a contact in the list. Its details then go
    // to both stores and both events are reported, while kOwnEntry takes only this branch.
    if (contact == kOwnEntry || m_contactList.GetItemString(contact, item_keys::kAccountName) == GetScreenName()) {
        storeIn(m_settings.Details());
        Report(kKind, events::kDetailsReceived);
    }
}

// A name that the user has given stays. The nick is the account's choice, not the user's, so it is asked for once: not
// again while the server has yet to answer, nor once it has refused.
void OscarAccount::AdoptNick(ContactId contact, const CRyvString& nick)
{
    const RosterEntry* entry = m_roster.FindContact(contact);
    // A contact counts as unnamed while its alias is still equal to its account name.
    const bool unnamed = m_contactList.GetItemString(contact, item_keys::kAlias) ==
                         m_contactList.GetItemString(contact, item_keys::kAccountName);
    if (entry && unnamed && !nick.IsEmpty() && m_contactList.GetContactGroup(contact) != 0 &&
        !IsNickPendingOrRefused(NormalName(entry->item.name)))
        SendRename(*entry, nick, true);
}

bool OscarAccount::IsNickPendingOrRefused(const CRyvString& normalName) const
{
    // Both sides are compared in normal form, so the caller must pass a normalized name. Only
    // unasked edits count as pending: a rename that the user requested does not match here.
    return m_refusedNicks.contains(normalName) || std::ranges::any_of(m_pendingEdits, [&](const auto& pending) {
               return pending.second.unasked && NormalName(pending.second.item.name) == normalName;
           });
}

} // namespace tuk
