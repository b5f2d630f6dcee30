#pragma once

#include "app/msgwnd/history/history_file.h"

// Copies what the services know of the contact now. Any thread; it waits for the contact's account.
HistoryContact GetHistoryContact(ContactId contact);
