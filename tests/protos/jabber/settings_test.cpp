/*
 * Checks the connection defaults of the account kinds against one stored account, and then what
 * stored values do to them. The same account id is read through the settings of one kind after
 * another, so the differences come from the kind alone.
 */
#include "protos/jabber/account_settings.h"
#include "tests/protos/jabber/account_fixture.h"

using namespace jabber;

namespace {

using XmppSettings = XmppAccountTest;

TEST_F(XmppSettings, DefaultsDependOnTheKindAndGiveWayToWhatIsStored)
{
    const AccountId id = host.AddAccount(kGenericKind);
    std::vector<std::tuple<int, int, bool, bool>> defaults;
    for (const XmppAccountKind& kind : AccountKinds()) {
        const XmppAccountSettings settings(Manager(), id, kind);
        defaults.emplace_back(settings.GetPort(), settings.GetManualPort(), settings.GetUseSsl(),
                              settings.GetManualConnection());
        EXPECT_EQ(settings.BuildOwnJid(), u"");
    }
    // The rows follow the order of AccountKinds, with port, manual port, SSL and manual
    // connection. The fourth, used again below, has 5223 with SSL.
    EXPECT_EQ(defaults, (decltype(defaults){{5222, 5222, false, false},
                                            {5222, 5222, false, true},
                                            {5222, 5222, false, false},
                                            {5223, 5223, true, true},
                                            {5222, 5222, false, false}}));

    const XmppAccountSettings google(Manager(), id, AccountKinds()[3]);
    google.SetUserName(u"u");
    google.SetServer(u"");
    Manager().SetAccountSettingInt16(id, u"Account port", 80);
    // An empty server that is stored counts as a value and is not replaced by a default, hence the
    // bare "u@".
    EXPECT_EQ(google.BuildOwnJid(), u"u@");
    EXPECT_EQ(google.GetPort(), 5223);
}

} // namespace
