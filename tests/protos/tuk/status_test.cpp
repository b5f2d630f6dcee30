/*
 * Puts an account into a test rig and checks that its status, X status and privacy menus, their
 * buttons and the packets sent agree with each other. A test logs in with a roster from the
 * server, picks menu items through Choose, feeds in the server's answers, and then looks at the
 * frames and events that came out. The rig keeps its state from step to step, so the order of
 * steps within a test matters.
 */
#include "tests/protos/tuk/tuk_test.h"

namespace {

// The same numbers come back as the index of the button that changed, as in "2 priv_st_invis4all".
constexpr int kStatusMenu = 0;
constexpr int kXStatusMenu = 1;
constexpr int kPrivacyMenu = 2;

// The menu must have a checked item, since the found one is read straight away.
CRyvString CheckedPrivacy(const AccountRig& rig)
{
    const CPopupMenu menu = StatusMenu(rig, kPrivacyMenu);
    return std::ranges::find_if(menu.Items(), &CPopupMenuItem::checked)->text;
}

std::string LatestButton(AccountRig& rig)
{
    const auto button = rig.host.Events().All(events::kStatusButtonChanged).back().Value2<StatusButtonInfo>();
    return std::to_string(button.buttonIndex) + " " + rig.Describe(button.icon);
}

// Every edit must carry TLV 0xCA, whose one byte is the privacy mode.
std::vector<int> ModesSent(AccountRig& rig)
{
    std::vector<int> modes;
    for (const Sent& edit : rig.AnswerEdits())
        modes.push_back(edit.Item().tlvs.Find(0xCA)->Reader().U8());
    return modes;
}

TEST(TukStatus, ChangesWhenTheServerConfirmsAndSwitchesThePrivacyMode)
{
    AccountRig rig;
    rig.LogIn({server::Privacy(4)});
    const CPopupMenu menu = StatusMenu(rig, kStatusMenu);
    EXPECT_EQ(menu.caption, u"Tuk 100");

    Choose(rig, menu, u"Invisible for all", rig.account);
    EXPECT_THAT(IdsOf(rig.TakeSent()), ElementsAre(SnacId::SetStatus));
    // Asking changes nothing yet: the status moves, and mode 2 goes out, once the server has
    // reported 0x0100.
    EXPECT_EQ(rig.GetStatus(), Status::Online);
    rig.Receive(server::OwnStatus(0x0100));
    EXPECT_EQ(rig.GetStatus(), Status::InvisibleForAll);
    EXPECT_THAT(ModesSent(rig), ElementsAre(2));
    EXPECT_EQ(LatestButton(rig), "2 priv_st_invis4all");

    // Leaving mode 2 through the privacy menu turns InvisibleForAll into Invisible without a word
    // from the server.
    Choose(rig, StatusMenu(rig, kPrivacyMenu), u"Visible for all", rig.account);
    EXPECT_EQ(rig.GetStatus(), Status::Invisible);
    EXPECT_THAT(ModesSent(rig), ElementsAre(1));

    Choose(rig, menu, u"Lunch", rig.account);
    rig.Receive(server::OwnStatus(0x2001));
    // Lunch is a visible status, so the mode goes back to the 4 of the login.
    EXPECT_THAT(ModesSent(rig), ElementsAre(4));
    const auto reported = rig.host.Events().All(events::kStatusChanged).back().Value2<StatusInfo>();
    EXPECT_EQ(reported.caption, u"Lunch");
    EXPECT_EQ(rig.Describe(reported.icon), "status_online+status_lunch");
}

TEST(TukPrivacy, ServersModeHoldsUntilOneIsChosen)
{
    AccountRig rig({CNamedField::Int8(u"Auto-switch privacy status", 0)});
    rig.LogIn({server::Privacy(5)});
    EXPECT_EQ(CheckedPrivacy(rig), u"Visible only for contact list");

    rig.Receive(server::List({server::Privacy(0)}));
    EXPECT_EQ(CheckedPrivacy(rig), u"Visible for all except invisible list");
    // With the automatic switch off, a mode from the server is taken over and not answered.
    EXPECT_THAT(ModesSent(rig), IsEmpty());

    // One chosen while offline reaches the server ahead of everything else.
    rig.SetStatus(Status::Offline);
    Choose(rig, StatusMenu(rig, kPrivacyMenu), u"Visible only for visible list", rig.account);
    rig.StartUp();
    rig.Receive(server::List({Group(u"A", 1024)}));
    const Sent first = rig.TakeSent().at(0);
    EXPECT_EQ(first.id, SnacId::RosterAdd);
    // No name, group 0, item 0x0401, type 4, then 0x0D bytes of TLVs: five for the mode 3 in 0xCA
    // and eight for 0xCB.
    EXPECT_EQ(first.body, FromHex("0000 0000 0401 0004 000D 00CA 0001 03 00CB 0004 FFFFFFFF"));
}

TEST(TukXStatus, ShowsOnItsButtonAndIsTakenBack)
{
    AccountRig rig({CNamedField::Int8(u"X status", 7)});
    std::vector<std::string> buttons;
    for (const Event& event : rig.host.Events().All(events::kAddStatusButton))
        buttons.push_back(rig.Describe(event.Value2<LayeredIcon>()));
    EXPECT_THAT(buttons, ElementsAre("status_offline", "xstatus_eating", "priv_st_vis4all_except_invis"));

    rig.LogIn();
    const CPopupMenu menu = StatusMenu(rig, kXStatusMenu);
    ASSERT_EQ(menu.GetCount(), 36);
    EXPECT_TRUE(menu.GetItem(7).checked);
    Choose(rig, menu, u"", rig.account);
    EXPECT_EQ(LatestButton(rig), "1 xstatus_mode");
    EXPECT_EQ(rig.TakeSent().at(0).body.size(), 4u + 96);

    // The choice outlives a restart, although the account was set up with 7.
    rig.Restart();
    EXPECT_TRUE(StatusMenu(rig, kXStatusMenu).GetItem(0).checked);
}

} // namespace
