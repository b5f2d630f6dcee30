#pragma once

#include "app/services/built_in_services.h"

// Any thread. Both are empty for an item that is gone.

// The name that the list shows for a contact or a group.
inline CRyvString GetAlias(ContactId item)
{
    return g_ContactListData->GetItemString(item, item_keys::kAlias).value_or(CRyvString());
}

// The contact's name on its network.
inline CRyvString GetAddress(ContactId contact)
{
    return g_ContactListData->GetItemString(contact, item_keys::kAccountName).value_or(CRyvString());
}
