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

// Texts as a server may keep them, and what they read as: UTF-8 where the bytes can be nothing else, else code page
// 1251.
struct KeptText {
    const char* what;
    std::string_view bytes;
    const char16_t* text;
};
inline constexpr KeptText kKeptTexts[] = {
    {"UTF-8 Cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", u"Привет"},
    {"UTF-8 emoji", "Go \xF0\x9F\x9A\x80!", u"Go 🚀!"},
    {"1251 Cyrillic", "\xCF\xF0\xE8\xE2\xE5\xF2", u"Привет"},
    {"ASCII", "hi", u"hi"},
    {"UTF-8 cut short", "\xD0\x9F\xD0", u"РџР"},
    {"over-long UTF-8", "\xC0\xAF", u"АЇ"},
    {"UTF-8 \"шахматы\"", "\xD1\x88\xD0\xB0\xD1\x85\xD0\xBC\xD0\xB0\xD1\x82\xD1\x8B", u"шахматы"},
    {"1251 \"шахматы\"", "\xF8\xE0\xF5\xEC\xE0\xF2\xFB", u"шахматы"},
    // Short words in 1251 that are valid UTF-8 too, and so cannot be told from it.
    {"1251 \"ДЁ\"", "\xC4\xA8", u"Ĩ"},
    {"1251 \"Ні\"", "\xCD\xB3", u"ͳ"},
    {"1251 \"ВІ\"", "\xC2\xB2", u"²"},
    {"UTF-8 \"ДЁ\"", "\xD0\x94\xD0\x81", u"ДЁ"},
    {"UTF-8 \"Ні\"", "\xD0\x9D\xD1\x96", u"Ні"},
    {"UTF-8 \"ВІ\"", "\xD0\x92\xD0\x86", u"ВІ"},
};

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
