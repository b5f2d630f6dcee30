#include "app/msgwnd/history/history_contact.h"

#include "app/services/built_in_services.h"

HistoryContact GetHistoryContact(ContactId contact)
{
    Services::IContactListData& list = *g_ContactListData;
    const AccountId account = list.GetItemAccount(contact);

    // The list is asked first: the contact may go while we wait for its account.
    HistoryContact copy;
    copy.contactName = list.GetItemString(contact, item_keys::kAccountName).value_or(u"");
    copy.alias = list.GetItemString(contact, item_keys::kAlias).value_or(u"");
    copy.inList = list.GetContactGroup(contact) != 0;
    copy.kindName = g_ProtocolsManager->GetAccountProtocol(account).protocolName;
    copy.accountName = g_ProtocolsManager->GetAccountName(account, false);
    return copy;
}
