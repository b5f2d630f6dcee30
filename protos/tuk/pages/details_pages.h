#pragma once

#include "protos/tuk/directory/details.h"
#include "sdk/pane_list.h"

namespace tuk {

class OscarAccount;

void AddOwnDetailsPages(const OscarAccount& account, PaneList& panes);
void AddContactDetailsPages(const OscarAccount& account, const DetailsStore& contact, PaneList& panes);

} // namespace tuk
