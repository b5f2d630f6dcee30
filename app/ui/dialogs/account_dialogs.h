#pragma once

#include "platform/ui/types.h"
#include "sdk/records.h"

// Modal tab dialogs whose pages come from an account's plug-in; without pages they end at once. Main thread only.

void ShowAccountOptions(AccountId account, HWND parent);
void ShowAccountDetailsDlg(HWND parent, AccountId account);
void ShowContactDetails(HWND parent, ContactId contact);

// Details have arrived: the pages of an open dialog that shows them load again.
void NotifyAccountDetailsDlg(AccountId account);
void RefreshContactDetails(ContactId contact);
