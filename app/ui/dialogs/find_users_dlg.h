#pragma once

#include "platform/ui/types.h"
#include "sdk/records.h"

#include <functional>

struct FoundUserInfo;

// Runs the dialog that searches an account's network. `openChat` is called for a result's "Send message".
void ShowFindUsers(HWND parent, AccountId account, std::function<void(ContactId)> openChat);

// Main thread. A record with contact 0 ends the search; while none is under way, records are dropped.
void DeliverSearchResult(const FoundUserInfo& user);
