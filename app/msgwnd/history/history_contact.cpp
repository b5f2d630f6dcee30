/*
 * Gathers from the account and contact services the names that identify a contact's history, and
 * counts a contact as in the list when its group is not 0.
 */
#include "app/msgwnd/history/history_contact.h"

#include "app/services/contact_lookup.h"

HistoryAccount GetHistoryAccount(AccountId account)
{
    return {g_ProtocolsManager->GetAccountProtocol(account).protocolName,
            g_ProtocolsManager->GetAccountName(account, false)};
}

HistoryContact GetHistoryContact(ContactId contact)
{
    return GetHistoryContact(contact, GetHistoryAccount(g_ContactListData->GetItemAccount(contact)));
}

// Lets a caller with several contacts of one account look that account up once.
HistoryContact GetHistoryContact(ContactId contact, const HistoryAccount& account)
{
    return {account.kindName, account.accountName, GetAddress(contact), GetAlias(contact),
            g_ContactListData->GetContactGroup(contact) != 0};
}
