#pragma once

#include "sdk/pane_list.h"

namespace tuk {

class OscarAccount;

// Appends the login page and the connection page. It is called on the account's thread; the pages then live on the
// main thread and may outlast the account.
void AddOptionPages(const OscarAccount& account, PaneList& panes);

} // namespace tuk
