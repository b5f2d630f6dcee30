// The list's menus, and the dialogs and pages that the account opens.

#include "common/md5.h"
#include "common/ui/pan.h"
#include "protos/tuk/wire/login.h"
#include "tests/protos/tuk/tuk_test.h"
#include "tests/support/ui_driver.h"

namespace {

using Kind = MenuItemKind;

CPopupMenu MenuOf(std::initializer_list<int> commandIds)
{
    CPopupMenu menu;
    for (const int id : commandIds)
        menu.AddItem(CPopupMenuItem::Command(kNoImage, CRyvString(id), id));
    return menu;
}

std::string Describe(const CPopupMenu& menu)
{
    std::string text;
    for (const CPopupMenuItem& item : menu.Items())
        text += (text.empty() ? "" : ",") + (item.kind == Kind::Separator ? "-" : item.text.ToUtf8());
    return text;
}

struct TukMenus : testing::Test {
    TukMenus()
    {
        rig.LogIn({Group(u"Work friends", 1), Group(u"Work", 2), Contact(u"7", 1, 1, {CTlv(0x66)}), Contact(u"8", 1, 2),
                   OnList(ItemType::Invisible, u"7", 3), server::Privacy(4)});
    }

    CPopupMenu RootMenu()
    {
        CPopupMenu menu = MenuOf({1001, 1002, 1003, 1004, 1005});
        g_ProtocolsManager->InitRootMenu(rig.account, menu);
        return menu;
    }

    CPopupMenu GroupMenu(ContactId group)
    {
        CPopupMenu menu = MenuOf({2000, 2001, 2002, 2003, 2004, 2005, 2999});
        g_ProtocolsManager->InitGroupMenu(rig.account, group, menu);
        return menu;
    }

    CPopupMenu ContactMenu(const CRyvString& name)
    {
        CPopupMenu menu = MenuOf({4001, 4004, 4008, 4009, 4010, 4011, 4999});
        g_ProtocolsManager->InitContactMenu(rig.account, rig.Contact(name), menu);
        return menu;
    }

    CPopupMenu ChatMenu(const CRyvString& name)
    {
        CPopupMenu menu = MenuOf({1});
        g_ProtocolsManager->InitMessageWindowMenu(rig.account, rig.Contact(name), menu);
        return menu;
    }

    void ChooseFor(const CRyvString& name, const CRyvString& text)
    {
        Choose(rig, ContactMenu(name), text, rig.Contact(name));
    }

    UiDriver ui;
    AccountRig rig;
};

TEST_F(TukMenus, OfferWhatTheAccountCanDoNow)
{
    rig.Receive(
        Join({server::Arrival("7", server::UserInfo(0, {Capability("capXS1pic")})), server::Message("6", "hi")}));
    EXPECT_EQ(Describe(RootMenu()), "1001,1002,1003,1004,1005,Add contact");
    EXPECT_EQ(Describe(GroupMenu(rig.Group(u"Work"))), "2000,2001,2002,2003,2004,2005,-,Add contact");
    EXPECT_EQ(Describe(ContactMenu(u"7")), "4001,Authorization request,Request x-status,4004,4008,4009,4010,4011,-,"
                                           "Add to visible list,Remove from invis. list,Add to ignore list");
    EXPECT_EQ(Describe(ContactMenu(u"6")), "4001,4004,4008,Add to contact list,4010,-,"
                                           "Add to visible list,Add to invis. list,Add to ignore list");

    rig.SetStatus(Status::Offline);
    EXPECT_EQ(Describe(RootMenu()), "1001,1004,1005");
    EXPECT_EQ(Describe(GroupMenu(rig.Group(u"Work"))), "2000,2001");
    EXPECT_EQ(Describe(GroupMenu(0)), "2000,2001,2002,2005,-,Add contact");
    EXPECT_EQ(Describe(ContactMenu(u"7")), "4001,4004");
    EXPECT_EQ(Describe(ContactMenu(u"6")), "4001,4004,4008,4010");
    EXPECT_EQ(Describe(StatusMenu(rig, 0)), "Free for chat,Evil,Depression,@ Home,@ Work,-,Lunch,Away,Not available,"
                                            "Occupied,Do not disturb,-,Online,Invisible,Invisible for all,-,Offline");
}

TEST_F(TukMenus, PutContactsOnAndOffThePrivacyLists)
{
    ChooseFor(u"7", u"Add to ignore list");
    ChooseFor(u"7", u"Add to visible list");
    ChooseFor(u"7", u"Remove from invis. list");
    const auto edits = rig.AnswerEdits();
    ASSERT_THAT(IdsOf(edits), ElementsAre(SnacId::RosterAdd, SnacId::RosterAdd, SnacId::RosterDelete));
    EXPECT_EQ(edits[0].Item(), OnList(ItemType::Ignore, u"7", 1024));
    EXPECT_EQ(edits[1].Item(), OnList(ItemType::Visible, u"7", 1025));
    EXPECT_EQ(edits[2].Item(), OnList(ItemType::Invisible, u"7", 3));
    EXPECT_EQ(rig.Icons(u"7"), "status_offline in_vislist in_ignorelist authorization_required");
}

TEST_F(TukMenus, AddContactPreselectsItsGroupAndKeepsTheTypedName)
{
    ui.InNextModal([&] {
        ui.Key(VK_TSOFT1); // refused without an account name
        ui.Type(u"5");
        Edit(ui.FindControl(1050)).SetText(u"Пять");
        ui.Key(VK_TSOFT1);
    });
    Choose(rig, GroupMenu(rig.Group(u"Work")), u"Add contact", rig.Group(u"Work"));
    EXPECT_EQ(rig.AnswerEdits({14}).at(0).Item(), Contact(u"5", 2, 1024, {CTlv(0x131, "Пять")}));
    EXPECT_THAT(rig.Warnings(), ElementsAre("Contact is authorization required"));

    rig.Receive(server::Arrival("5"));
    rig.AnswerEdits();
    EXPECT_EQ(rig.List(), "Work friends[7 8] Work[5]");
    EXPECT_EQ(rig.Alias(u"5"), u"Пять");
    EXPECT_EQ(rig.Icons(u"5"), "status_online authorization_required");
}

TEST_F(TukMenus, StrangerJoinsTheListAsTheSameContact)
{
    rig.Receive(server::Message("6", "hi"));
    const ContactId stranger = rig.Contact(u"6");
    for (const int key : {VK_ESCAPE, VK_TSOFT2, VK_TSOFT1}) {
        ui.InNextModal([&] { ui.Key(key); });
        ChooseFor(u"6", u"Add to contact list");
    }
    EXPECT_EQ(rig.AnswerEdits().size(), 1u);
    EXPECT_EQ(rig.List(), "Work friends[7 8 6] Work[]");
    EXPECT_EQ(rig.Contact(u"6"), stranger);
    EXPECT_EQ(rig.Icons(u"6"), "status_offline");
}

TEST_F(TukMenus, AuthorizationIsAskedForThoughTheListChangesMeanwhile)
{
    ui.InNextModal([&] {
        rig.Receive(server::List({Group(u"Work", 2), Contact(u"7", 2, 5, {CTlv(0x66)})}));
        rig.TakeSent();
        ui.Key(VK_TSOFT1);
    });
    ChooseFor(u"7", u"Authorization request");
    EXPECT_EQ(rig.TakeSent().at(0).packet.data, AuthRequestOut(u"7", u"Please authorize my request.").data);

    rig.Receive(server::SnacFrame(SnacId::AuthReplyIn, FromHex("01 37 00 0000")));
    EXPECT_THAT(rig.TakeSent(), IsEmpty());
    rig.Receive(server::SnacFrame(SnacId::AuthReplyIn, FromHex("01 37 01 0000")));
    EXPECT_EQ(rig.AnswerEdits().at(0).Item(), Contact(u"7", 2, 5));
    EXPECT_EQ(rig.Icons(u"7"), "status_offline");
    EXPECT_EQ(rig.Messages().at(0).text, u"7\nDeclined your authorization");
    EXPECT_EQ(rig.Messages().at(1).text, u"7\nAccepted your authorization");
}

TEST_F(TukMenus, AuthorizationRequestIsAnsweredOnce)
{
    const struct {
        const char16_t* answer;
        std::vector<Bytes> sent;
    } cases[] = {{u"Accept", {FromHex("01 36 01 0000")}}, {u"Decline", {FromHex("01 36 00 0000")}}, {u"Ignore", {}}};
    for (const auto& [answer, expected] : cases) {
        rig.Receive(server::SnacFrame(SnacId::AuthRequestIn, FromHex("01 36 0002 D0AF 0000")));
        EXPECT_EQ(rig.Messages().back().text, u"Authorization request: Я");
        const CPopupMenu menu = ChatMenu(u"6");
        ASSERT_EQ(Describe(menu), "Authorization,1");
        for (int twice = 0; twice < 2; ++twice)
            Choose(rig, menu.GetItem(0).submenu, answer, rig.Contact(u"6"));

        std::vector<Bytes> bodies;
        for (const Sent& sent : rig.TakeSent())
            bodies.push_back(sent.body);
        EXPECT_EQ(bodies, expected);
        EXPECT_EQ(Describe(ChatMenu(u"6")), "1");
    }
}

TEST_F(TukMenus, XStatusIsSetOnlyWhenItsDialogIsConfirmed)
{
    const CPopupMenuItem item = StatusMenu(rig, 1).GetItem(7);
    for (const int key : {VK_TSOFT2, VK_TSOFT1}) {
        ui.InNextModal([&] {
            ui.Type(u"Обед");
            ui.Key(key);
        });
        item.handler(rig.account, item.userData);
        EXPECT_EQ(rig.TakeSent().size(), key == VK_TSOFT1 ? 1u : 0u);
    }
    rig.Restart();
    EXPECT_TRUE(StatusMenu(rig, 1).GetItem(7).checked);
    EXPECT_EQ(g_ProtocolsManager->GetAccountSettingString(rig.account, u"6X status nameX status desc"), u"Обед");
}

struct TukOptionPages : TukMenus {
    UI::CRyvWMUI_SettingsPan& Open(int index)
    {
        g_ProtocolsManager->GetOptionsDlgInfo(rig.account, pages);
        UI::CRyvWMUI_SettingsPan& page = *pages.panes.at(index);
        EXPECT_TRUE(page.Create(ui.CreateFrame()));
        page.Show(true);
        return page;
    }

    // What the next login proves that it knows.
    bool LogsInWith(const CRyvString& name, const CMD5::Digest& digest)
    {
        rig.SetStatus(Status::Offline);
        rig.SetStatus(Status::Online);
        rig.Receive(server::SnacFrame(SnacId::AuthKeyReply, Bytes(2)));
        return rig.TakeSent().at(0).packet.data == Md5LoginRequest(name, {}, digest).data;
    }

    PaneList pages;
};

TEST_F(TukOptionPages, LoginPageStoresTheNameAndThePasswordsDigest)
{
    auto& page = Open(0);
    const Edit name(page, 1015);
    const Edit password(page, 1016);
    const auto store = [&] { return page.DoDataExchange(UI::Exchange::Store); };
    EXPECT_EQ(password.GetText(), u"**************");
    EXPECT_FALSE(Control(page, 1017).IsEnabled());

    name.SetText(u" 1-0 0");
    ASSERT_TRUE(store());
    EXPECT_TRUE(LogsInWith(u"100", CMD5::Hash("secret")));
    EXPECT_THAT(rig.host.Events().All(events::kAccountChanged), IsEmpty());

    name.SetText(u"letters");
    EXPECT_FALSE(store());
    name.SetText(u"A b@c");
    password.SetText(u"");
    EXPECT_TRUE(Control(page, 1017).IsEnabled());
    password.SetText(u"Пароль7890");
    ASSERT_TRUE(store());
    EXPECT_TRUE(LogsInWith(u"A b@c", CMD5::Hash("\xCF\xE0\xF0\xEE\xEB\xFC"
                                                "78")));
    EXPECT_EQ(rig.List(), "");
    EXPECT_EQ(g_ProtocolsManager->GetAccountSettingString(rig.account, u"Account name"), u"A b@c")
        << "the own details show the stored name";

    CheckBox(page, 1018).SetChecked(false);
    ASSERT_TRUE(store());
    EXPECT_TRUE(LogsInWith(u"A b@c", {}));
}

TEST_F(TukOptionPages, ConnectionPageRefusesAnAddressThatCannotBe)
{
    auto& page = Open(1);
    const struct {
        const char16_t* host;
        const char16_t* port;
        bool stored;
    } cases[] = {{u"own.invalid", u"65535", true},
                 {u"", u"1", false},
                 {u"a", u"0", false},
                 {u"a", u"65536", false},
                 {u"a", u"", false}};
    for (const auto& [host, port, stored] : cases) {
        Control(page, 1001).SetText(host);
        Control(page, 1002).SetText(port);
        EXPECT_EQ(page.DoDataExchange(UI::Exchange::Store), stored) << platform::ToUtf8(port);
    }
    rig.SetStatus(Status::Offline);
    rig.SetStatus(Status::Online);
    EXPECT_EQ(rig.network.AddressOf(rig.network.Latest()), "own.invalid:65535");

    ui.Tap(page.GetDlgItem(1057), {6, 8});
    EXPECT_FALSE(Control(page, 1001).IsEnabled());
    EXPECT_FALSE(Control(page, 1002).IsEnabled());
}

} // namespace
