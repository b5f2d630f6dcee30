#include "tests/protos/tuk/tuk_test.h"

namespace {

const CTlv kAwaiting(0x66);

void LogInAgain(AccountRig& rig, std::vector<RosterItem> items)
{
    rig.SetStatus(Status::Offline);
    rig.LogIn(std::move(items));
}

TEST(TukList, FollowsTheServersAndKeepsAcceptedStrangers)
{
    AccountRig rig;
    rig.LogIn({Contact(u"7", 1, 1), Group(u"", 0), Group(u"A", 1), Contact(u"8", 1, 2), Group(u"B", 2),
               Contact(u"9", 2, 3), Contact(u"5", 0, 4)});
    EXPECT_EQ(rig.List(), "A[7 8] B[9]");
    rig.Receive(Join({server::Message("6", "hi"), server::Message("4", "hi")}));
    const ContactId moved = rig.Contact(u"9");

    LogInAgain(rig, {Group(u"A", 5), Contact(u"9", 5, 3, {CTlv(0x131, "Nine")}), Contact(u"4", 5, 4), Group(u"C", 2)});
    EXPECT_EQ(rig.List(), "A[9 4] C[] 6");
    EXPECT_EQ(rig.Contact(u"9"), moved);
    EXPECT_EQ(rig.Alias(u"9"), u"Nine");

    g_ProtocolsManager->SendMessage(rig.account, {.contact = rig.Contact(u"6"), .text = u"hi"}, true);
    EXPECT_THAT(IdsOf(rig.TakeSent()), ElementsAre(SnacId::OutgoingMessage));
}

TEST(TukList, RepeatedNamesAddNothingAtLaterLogins)
{
    AccountRig rig;
    for (int login = 0; login < 3; ++login) {
        rig.LogIn({Group(u"A", 1), Group(u"B", 2), Group(u"B", 3), Contact(u"Bo B", 1, 1), Contact(u"bob", 2, 2),
                   Contact(u"8", 3, 3)});
        EXPECT_EQ(rig.List(), "A[Bo B] B[] B[8]");
        rig.Restart();
    }
}

TEST(TukList, ShowsPresenceXStatusAndMarks)
{
    AccountRig rig;
    rig.LogIn({Group(u"A", 1), Contact(u"Bo B", 1, 1), Contact(u"7", 1, 2, {kAwaiting}), Contact(u"8", 1, 3),
               OnList(ItemType::Ignore, u"7", 4), OnList(ItemType::Visible, u"7", 5),
               OnList(ItemType::Invisible, u"BOB", 6)});
    rig.Receive(Join({server::Arrival("boB"), server::Arrival("7", server::UserInfo(0x0005)), server::Arrival("9"),
                      server::Arrival("8", server::UserInfo(0, {Capability("caRyvPDA"), Capability("capXS35pic")}))}));
    EXPECT_EQ(rig.Icons(u"Bo B"), "status_aim_online in_invislist");
    EXPECT_EQ(rig.Icons(u"7"), "status_online+status_na in_vislist in_ignorelist authorization_required");
    EXPECT_EQ(rig.Icons(u"8"), "status_ryv_online xstatus_ru_journal");

    rig.Receive(Join({server::Message("bob", "hi"), server::Departure("8")}));
    EXPECT_EQ(rig.Messages().at(0).contact, rig.Contact(u"Bo B"));
    EXPECT_EQ(rig.Icons(u"8"), "status_offline");

    rig.network.Report(rig.network.Latest(), socket_events::kClose, 0);
    rig.host.Settle();
    EXPECT_EQ(rig.Icons(u"Bo B"), "status_aim_offline in_invislist");
}

TEST(TukList, SurvivesARestartEvenInTheMiddleOfALogin)
{
    AccountRig rig;
    rig.LogIn({Group(u"A", 1), Contact(u"bob", 1, 1, {kAwaiting})});
    rig.SetStatus(Status::Offline);
    rig.StartUp();
    rig.Receive(server::List({Group(u"B", 2)}, true));
    rig.Restart();
    EXPECT_EQ(rig.List(), "A[bob]");
    EXPECT_EQ(rig.Icons(u"bob"), "status_aim_offline authorization_required");

    // The mark went while we were away.
    rig.StartUp();
    rig.Receive(server::List({Group(u"A", 1), Contact(u"bob", 1, 1)}));
    EXPECT_EQ(rig.host.Events().All(events::kContactStatusChanged).size(), 1u);
    EXPECT_EQ(rig.Icons(u"bob"), "status_aim_offline");
}

} // namespace
