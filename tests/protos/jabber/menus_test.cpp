/*
 * These tests check which menu entries an account offers, depending on its kind, its connection
 * and each contact's subscription. A menu is filled with numbered commands, the manager removes or
 * adds entries, and Describe turns the result into one line to compare. Choose runs an entry's
 * handler as a click would, and the effect is read from the account's status or from the stanzas
 * sent.
 */
#include "tests/protos/jabber/account_fixture.h"

using namespace jabber;
using namespace testing;

namespace {

using XmppMenus = XmppAccountTest;

CPopupMenu MenuOf(int firstId, int lastId)
{
    CPopupMenu menu;
    // Both ends are included, and each text is the id itself, so a description shows directly
    // which commands were kept.
    for (int id = firstId; id <= lastId; ++id)
        menu.AddItem(CPopupMenuItem::Command(kNoImage, CRyvString(id), id));
    return menu;
}

std::string Describe(const CPopupMenu& menu)
{
    std::string line;
    for (const CPopupMenuItem& item : menu.Items())
        line += (line.empty() ? "" : ",") + (item.kind == MenuItemKind::Separator ? "-" : item.text.ToUtf8());
    return line;
}

void Choose(const CPopupMenu& menu, std::u16string_view text, uint32_t context)
{
    const auto item = std::ranges::find(menu.Items(), CRyvString(text), &CPopupMenuItem::text);
    // A failed assertion leaves only this function, and the calling test carries on. It does keep
    // the handler from being called through the end iterator.
    ASSERT_NE(item, menu.Items().end());
    item->handler(context, item->userData);
}

TEST_F(XmppMenus, EachKindHasItsNameAndPictures)
{
    const struct {
        CRyvString displayName, caption, offlinePicture;
    } kinds[] = {
        {u"XMPP(Jabber)", u"Jabber u@", u"dov_status_offline.png"},
        {u"Ryv", u"Ryv u@" RYV_XMPP_DOMAIN, u"ryvdov_status_offline.png"},
        {u"Yandex Online", u"Yandex Online u@" RYV_YANDEX_DOMAIN, u"yandex_status_offline.png"},
        {u"Google Talk", u"Google Talk u@" RYV_GOOGLE_DOMAIN, u"google_status_offline.png"},
        {u"Live Journal", u"Live Journal u@" RYV_LIVEJOURNAL_DOMAIN, u"lj_status_offline.png"},
    };
    ASSERT_EQ(Manager().GetProtocolCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const ProtocolKindInfo info = Manager().GetProtocolByIndex(i);
        // The kinds are looked up by name, so the test doesn't depend on the order in which the
        // manager lists them.
        const auto* expected =
            std::ranges::find_if(kinds, [&](auto& kind) { return kind.displayName == info.displayName; });
        ASSERT_NE(expected, std::end(kinds));
        CPopupMenu menu;
        // Only the name "u" is given, so the part after the @ in the caption is the kind's own
        // domain. The general kind has none, and its caption ends at the @.
        Manager().GetStatusMenuInfo(host.AddAccount(info.kind, {CNamedField::String(u"Account name", u"u")}), 0, menu);
        EXPECT_EQ(menu.caption, expected->caption);
        EXPECT_EQ(Describe(menu), "Free for chat,Evil,Depression,@ Home,@ Work,-,Lunch,Away,Not available,Occupied,"
                                  "Do not disturb,-,Online,Invisible,Invisible for all,-,Offline");
        // Counting from 0 with the separators included, entry 16 is the last one, Offline.
        EXPECT_EQ(host.resources.FileOf(menu.GetItem(16).icons[0]), expected->offlinePicture);
    }
    for (int image = 0; image < 1000; ++image) {
        const std::string file = host.resources.FileOf(image).ToUtf8();
        EXPECT_TRUE(std::filesystem::exists(host.folder.Path() / "Protos/Jabber" / file)) << file;
    }
}

TEST_F(XmppMenus, TheStatusMenuConnectsAndDisconnects)
{
    CPopupMenu menu;
    Manager().GetStatusMenuInfo(account, 0, menu);
    Choose(menu, u"Lunch", account);
    // No server answer is played, so the account stays at connecting until Offline is chosen.
    EXPECT_EQ(Manager().GetStatus(account), kStatusConnecting);
    Choose(menu, u"Offline", account);
    EXPECT_EQ(Manager().GetStatus(account), kStatusOffline);
}

TEST_F(XmppMenus, RosterEditsAreOfferedOnlyOnline)
{
    // The three contacts cover the cases: bob is subscribed both ways, from@x only sees us, and
    // the stranger is not in the roster but gets a contact by writing.
    LogIn(kBob + "<item jid='from@x' subscription='from'/>");
    Exchange("<message from='stranger@x'><body>hi</body></message>");
    const auto group = [&](ContactId id) {
        // The menu starts with 2000 to 2006, so an id missing from the result was removed by the
        // manager. Online, group 0 also loses 2004, which group 1 keeps.
        CPopupMenu menu = MenuOf(2000, 2006);
        Manager().InitGroupMenu(account, id, menu);
        return Describe(menu);
    };
    const auto contact = [&](const CRyvString& address) {
        CPopupMenu menu = MenuOf(4006, 4011);
        Manager().InitContactMenu(account, Contact(address), menu);
        return Describe(menu);
    };
    EXPECT_EQ(group(1), "2000,2001,2002,2003,2004,2005");
    EXPECT_EQ(group(0), "2000,2001,2002,2003,2005");
    // With both directions in place there is only something to revoke. One way adds a request for
    // the other, and a stranger can be asked or granted but has nothing to revoke.
    EXPECT_EQ(contact(u"bob@x"), "4007,4008,4009,4010,4011,-,Revoke authorization");
    EXPECT_THAT(contact(u"from@x"), EndsWith("-,Request authorization,Revoke authorization"));
    EXPECT_EQ(contact(u"stranger@x"), "4007,4008,4010,-,Request authorization,Grant authorization");

    Manager().SetStatus(account, kStatusOffline);
    EXPECT_EQ(group(1), "2000,2001");
    EXPECT_EQ(group(0), "2000,2001,2002,2005");
    // Offline, bob keeps a single command, while the stranger loses only the authorization
    // entries, which need the server.
    EXPECT_EQ(contact(u"bob@x"), "4007");
    EXPECT_EQ(contact(u"stranger@x"), "4007,4008,4010");
    CPopupMenu root = MenuOf(1001, 1004);
    Manager().InitRootMenu(account, root);
    EXPECT_EQ(Describe(root), "1001,1004");
}

TEST_F(XmppMenus, AnAuthorizationRequestIsAnsweredOnceFromTheChat)
{
    // Each answer is paired with the stanza it must send. Ignore sends nothing.
    const std::pair<CRyvString, std::string> answers[] = {{u"Accept", "<presence to='bob@x' type='subscribed'/>"},
                                                          {u"Decline", "<presence to='bob@x' type='unsubscribed'/>"},
                                                          {u"Ignore", ""}};
    // The menu is built anew at each call, because its content depends on whether a request is
    // waiting.
    const auto chatMenu = [&] {
        CPopupMenu menu = MenuOf(1, 1);
        Manager().InitMessageWindowMenu(account, Contact(), menu);
        return menu;
    };
    LogIn(kBob);
    for (const auto& [answer, presence] : answers) {
        Exchange("<presence from='bob@x' type='subscribe'/>");
        ASSERT_EQ(Describe(chatMenu()), "Authorization,1");
        Choose(chatMenu().GetItem(0).submenu, answer, Contact());
        // Without an argument nothing is fed in, and the result is what the account has sent
        // since.
        EXPECT_EQ(Exchange(), presence);
        // Any answer, Ignore included, uses the request up, so the entry is gone and can't be
        // chosen twice. The next round needs a new request.
        EXPECT_EQ(Describe(chatMenu()), "1");
    }
}

} // namespace
