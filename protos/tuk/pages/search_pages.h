#pragma once

#include "sdk/pane_list.h"

namespace tuk {

class OscarAccount;

// In the order of the account's search kinds.
void AddFindUserPages(const OscarAccount& account, PaneList& panes);

} // namespace tuk
