#pragma once

#include "app/msgwnd/history/history_file.h"

// An account's part of the names of its history files.
struct HistoryAccount {
    CRyvString kindName;
    CRyvString accountName;
};

// These copy what the services know now, on any thread. The first two wait for the account.
HistoryAccount GetHistoryAccount(AccountId account);
HistoryContact GetHistoryContact(ContactId contact);
HistoryContact GetHistoryContact(ContactId contact, const HistoryAccount& account);
