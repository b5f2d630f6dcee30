#pragma once

// What the tests of the account share.

#include "tests/protos/tuk/account_rig.h"
#include "tests/support/test.h"

#include <gmock/gmock.h>

using namespace tuk;
using server::Chars;
using server::Contact;
using server::Group;
using server::Join;
using server::OnList;
using testing::ElementsAre;
using testing::IsEmpty;

inline std::vector<SnacId> IdsOf(const std::vector<Sent>& frames)
{
    std::vector<SnacId> ids;
    for (const Sent& sent : frames)
        ids.push_back(sent.id);
    return ids;
}

inline CPopupMenu StatusMenu(const AccountRig& rig, int kind)
{
    CPopupMenu menu;
    g_ProtocolsManager->GetStatusMenuInfo(rig.account, kind, menu);
    return menu;
}

// Runs the handler of the item with that text.
inline void Choose(AccountRig& rig, const CPopupMenu& menu, const CRyvString& text, uint32_t context)
{
    const auto item = std::ranges::find(menu.Items(), text, &CPopupMenuItem::text);
    ASSERT_NE(item, menu.Items().end()) << text.ToUtf8();
    item->handler(context, item->userData);
    rig.host.Settle();
}
