/*
 * Checks how the contact list follows the server's roster and how edits, presences and
 * subscription requests travel between the two. Push plays a change that the server announces,
 * Exchange any other stanza, and the manager's methods play the user. Results are read as a line
 * of groups and contacts from ListLine, as picture files from Pictures, and as stanzas that the
 * client sent. Contacts are kept across a reconnection or a restart, so several tests log in twice
 * to compare the stored list with a new roster.
 */
#include "sdk/held_requests.h"
#include "tests/protos/jabber/account_fixture.h"

#include <set>

using namespace jabber;
using namespace testing;

namespace {

class XmppRoster : public XmppAccountTest {
protected:
    // Returns what the client sends in reaction, which is empty when it has nothing to say.
    std::string Push(const std::string& item, const std::string& attributes = {})
    {
        return Exchange("<iq type='set' id='p' " + attributes + "><query xmlns='jabber:iq:roster'>" + item +
                        "</query></iq>");
    }

    CRyvString Alias(const CRyvString& address)
    {
        return List().GetItemString(Contact(address), item_keys::kAlias).value();
    }

    // The files of the contact's status picture and its marks.
    CRyvString Pictures(const CRyvString& address = u"bob@x")
    {
        ContactStatusInfo info;
        Manager().GetContactStatusInfo(account, Contact(address), info);
        CRyvString files = host.resources.FileOf(info.statusIcons[0][0]);
        // The comma keeps both additions in the body of the loop. A contact with one mark gives
        // two names with a space between them.
        for (const LayeredIcon& mark : info.extraIcons)
            files += u' ', files += host.resources.FileOf(mark[0]);
        return files;
    }
};

TEST_F(XmppRoster, TheStoredListIsBroughtInLineWithTheServers)
{
    // Bob comes twice and is listed once. Carol has neither name nor group, so she is called by
    // the part before the @ and goes to General, and without a subscription she gets the mark for
    // a missing authorization.
    LogIn(kBob + kBob + "<item jid='carol@x'/><item jid='gone@x' subscription='to'><group>Old</group></item>");
    Exchange("<message from='stranger@x/r'><body>hi</body></message>");
    EXPECT_EQ(ListLine(), "Friends[bob@x] General[carol@x] Old[gone@x] stranger@x");
    EXPECT_EQ(Alias(u"carol@x"), u"carol");
    EXPECT_EQ(Pictures(u"carol@x"), u"dov_status_offline.png dov_authorization_required.png");
    EXPECT_EQ(Pictures(u"stranger@x"), u"dov_status_notinlist.png");

    host.Restart();
    account = Manager().GetAccountIdByIndex(0);
    // Carol names two groups and is shown in the first. The contact gone@x is missing from this
    // roster and is removed, and so are the groups that are now empty. The stranger was never on
    // the server's list, so his absence there does not remove him.
    LogIn(kBob + "<item jid='carol@x' name='C' subscription='both'><group>Friends</group><group>Two</group></item>");
    Exchange("<message from='stranger@x/r'><body>again</body></message>");
    EXPECT_EQ(ListLine(), "Friends[bob@x carol@x] stranger@x");
    EXPECT_EQ(Pictures(u"carol@x"), u"dov_status_offline.png");
}

TEST_F(XmppRoster, OnlyOurOwnServerMayAnswerOrPush)
{
    LogIn(kBob);
    Manager().SetStatus(account, kStatusOffline);
    // The roster request of this second connection stays open, so that false answers with its real
    // id can be tried while Bob is still in the stored list.
    Connect();
    const std::string id = Authenticate();
    // These are another user of our server, a name that merely begins like ours, the server with a
    // resource, and our address in the place of a resource. Taking an answer from one of them
    // would empty the list.
    for (const std::string from : {"mallory@ryv.test", "alice@ryv.test.evil", "ryv.test/x", "x/alice@ryv.test"}) {
        EXPECT_EQ(Exchange(RosterReply(id, "", "from='" + from + "'")), "");
        Push("<item jid='spam@x' subscription='both'/>", "from='" + from + "'");
    }
    EXPECT_EQ(ListLine(), "Friends[bob@x]");
    // Our own bare address in other letters is accepted, and its empty roster removes Bob.
    Exchange(RosterReply(id, "", "from='ALICE@ryv.test'"));
    EXPECT_EQ(ListLine(), "");
}

TEST_F(XmppRoster, PushesAddRenameAndMove)
{
    LogIn(kBob);
    host.acceptsStrangers = false;
    // The refused message does not put the sender in the list; the push that follows does.
    Exchange("<message from='new@x'><body>refused</body></message>");
    EXPECT_EQ(Push("<item jid='new@x' subscription='none'/>", "from='alice@ryv.test'"), "");
    Push("<item jid='bob@x' name='Robert' subscription='both'><group>Friends</group></item>");
    EXPECT_EQ(ListLine(), "Friends[bob@x] General[new@x]");
    EXPECT_EQ(Alias(u"bob@x"), u"Robert");

    // The items of one push are handled in order. Bob has no group in the first and moves to
    // General; the second leaves him listed but takes his subscription down to 0. Unlike a full
    // roster, a push leaves the emptied group in place.
    Push("<item jid='bob@x' subscription='both'/><item jid='bob@x' subscription='remove'/>");
    EXPECT_EQ(ListLine(), "Friends[] General[bob@x new@x]");
    EXPECT_EQ(List().GetItemInt8(Contact(), u"Subscription"), 0);
}

TEST_F(XmppRoster, EditsReachTheServer)
{
    const auto set = [](int number, const std::string& item) {
        return "<iq type='set' id='ryv_" + std::to_string(number) +
               "'><query xmlns='jabber:iq:roster'><item jid=" + item + "</query></iq>";
    };
    LogIn(kBob + "<item jid='carol@x' subscription='from'/>");
    const ContactId friends = List().GetContactGroup(Contact());

    // Sends nothing, as the first request below is already Bob's new name with number 3. A roster
    // knows groups just as labels on its items.
    Manager().CreateGroup(account, u"Empty");
    Manager().RenameContact(account, Contact(), u"B&B");
    Manager().MoveContact(account, Contact(u"carol@x"), friends);
    EXPECT_EQ(Exchange(), set(3, "'bob@x' name='B&amp;B' subscription='both'><group>Friends</group></item>") +
                              set(4, "'carol@x' name='carol' subscription='from'><group>Friends</group></item>"));

    Manager().RenameGroup(account, friends, u"Pals");
    // Renaming a group takes one request for each contact in it. These use up the numbers 5 and 6,
    // and so the deletions below begin at 7.
    EXPECT_THAT(Exchange(), ContainsRegex("bob@x.*<group>Pals<.*carol@x.*<group>Pals<"));
    EXPECT_EQ(ListLine(), "Pals[bob@x carol@x] General[] Empty[]");

    Exchange("<message from='stranger@x'><body>hi</body></message>");
    Manager().DeleteGroup(account, friends);
    // Group 0 holds the contacts without a group, here the stranger. He goes without a request,
    // since the server does not have him.
    Manager().DeleteGroup(account, 0);
    EXPECT_EQ(Exchange(), set(7, "'bob@x' subscription='remove'/>") + set(8, "'carol@x' subscription='remove'/>"));
    EXPECT_EQ(ListLine(), "General[] Empty[]");
}

TEST_F(XmppRoster, ARenameKeepsTheGroupsThatWeDoNotShow)
{
    // Bob is shown in A, the first of his groups. A set request replaces the whole item on the
    // server, so B and C have to be repeated or they would be lost.
    LogIn("<item jid='bob@x' subscription='both'><group>A</group><group>B</group><group>C</group></item>");
    Manager().RenameContact(account, Contact(), u"Rob");
    EXPECT_THAT(Exchange(), HasSubstr("'both'><group>A</group><group>B</group><group>C</group></item>"));

    // A server refuses an item that names a group twice.
    Manager().RenameGroup(account, List().GetContactGroup(Contact()), u"C");
    EXPECT_THAT(Exchange(), HasSubstr("'both'><group>C</group><group>B</group></item>"));
}

TEST_F(XmppRoster, TheMostReachableResourceStandsForTheContact)
{
    // The steps build on each other. An unknown show counts as online and beats the occupied r1.
    // When r2 turns to xa, r1 stands for Bob again, until it leaves under the name R1. The error
    // does not take r2 away, so na remains. A presence from the bare address counts like a
    // resource of its own.
    const std::pair<std::string, CRyvString> steps[] = {
        {"<presence from='bob@x/r1'><show>dnd</show></presence>", u"dnd"},
        {"<presence from='bob@x/r1'><show>dnd</show><x xmlns='ryv:x:status' value='8'/></presence>", u"occupied"},
        {"<presence from='BOB@x/r2'><show>unheard of</show></presence>", u"online"},
        {"<presence from='bob@x/r2'><show>xa</show><x xmlns='ryv:x:status' value='9'/></presence>", u"occupied"},
        {"<presence from='bob@x/R1' type='unavailable'/><presence from='bob@x/r2' type='error'/>", u"na"},
        {"<presence from='bob@x/r2' type='unavailable'/><presence from='stranger@x/r'/>", u"offline"},
        {"<presence from='bob@x'><show>away</show></presence>", u"away"},
        {"<presence from='bob@x' type='unavailable'/>", u"offline"},
    };
    LogIn(kBob);
    for (const auto& [presence, picture] : steps) {
        Exchange(presence);
        EXPECT_EQ(Pictures(), CRyvString(u"dov_status_") + picture + u".png") << presence;
    }
}

TEST_F(XmppRoster, SubscriptionRequestsAndGrants)
{
    LogIn("<item jid='bob@x' subscription='from'/>");
    EXPECT_EQ(Exchange("<presence from='bob@x' type='subscribed'/><presence from='new@x' type='subscribe'/>"), "");
    // The roster gave one direction and the presence adds the other; 3 stands for both.
    EXPECT_EQ(List().GetItemInt8(Contact(), u"Subscription"), 3);
    EXPECT_THAT(TakeMessages(), ElementsAre(u"new@x: Authorization request: "));

    // With this setting a request from someone outside the list is dropped without being shown.
    host.acceptsOnlyListedSenders = true;
    Exchange("<presence from='unknown@x' type='subscribe'/>");
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(XmppRoster, ARequestThatTheBotHeldBackShowsOnceTheStrangerHasAnswered)
{
    LogIn(kBob);
    // The bot as the program has it: "4" is the answer, which it confirms, and a refused request passes only after it.
    struct Bot {
        std::vector<CRyvString> offered;
        bool answered = false;
    };
    // Shared with the handler, which the host may still hold when the locals of the test are gone.
    const auto bot = std::make_shared<Bot>();
    host.Events().On(events::kMessageFromNilReceived, [bot, account = account](const Event& event) {
        const auto message = event.Value2<MessageRecord>();
        bot->offered.push_back(CRyvString(message.heldBack ? u"held " : u"") + message.text);
        if (message.text == u"4" && !message.heldBack) {
            bot->answered = true;
            g_ProtocolsManager->SendMessage(account, {.contact = event.Int1(), .text = u"right"}, true);
        }
        // 1 lets the message through to the user. The strangers' texts get 0 and so are not shown,
        // and a held request gets 1 only once the answer has come.
        return message.heldBack && bot->answered ? 1 : 0;
    });

    // The server repeats a waiting request at the next login.
    Exchange("<presence from='new@x' type='subscribe'/><message from='new@x/r'><body>5</body></message>");
    Exchange("<presence from='new@x' type='subscribe'/>");
    EXPECT_THAT(TakeMessages(), IsEmpty());
    // The confirmation goes out after what came with the answer has been handled.
    std::string sent = Exchange("<message from='new@x/r'><body>4</body></message>");
    sent += Exchange();
    EXPECT_THAT(sent, HasSubstr("to='new@x'"));
    EXPECT_THAT(sent, HasSubstr("<body>right</body>"));
    // The request is offered again as held both before and after the right answer, and passes just
    // the second time. The server's repetition does not lead to a second one in the list below.
    EXPECT_THAT(bot->offered, ElementsAre(u"Authorization request: ", u"5", u"held Authorization request: ", u"4",
                                          u"held Authorization request: "));
    EXPECT_THAT(TakeMessages(), ElementsAre(u"new@x: Authorization request: "));
    EXPECT_EQ(ListLine(), "Friends[bob@x] new@x");
}

TEST_F(XmppRoster, OnlyTheNewestHeldRequestsAreKept)
{
    LogIn(kBob);
    // The bot: a stranger who wrote "4" has answered right, and his request passes after that.
    const auto answered = std::make_shared<std::set<ContactId>>();
    // A set of contacts is needed here, since many strangers wait at once and each must be judged
    // by his own answer.
    host.Events().On(events::kMessageFromNilReceived, [answered](const Event& event) {
        const auto message = event.Value2<MessageRecord>();
        if (message.text == u"4" && !message.heldBack)
            answered->insert(event.Int1());
        return message.heldBack && answered->contains(event.Int1()) ? 1 : 0;
    });
    const auto address = [](size_t stranger) { return "s" + std::to_string(stranger) + "@x"; };

    // The last stranger is expected to be s105 below, so the limit is 100. Whoever changes the
    // limit has to change that name too.
    constexpr size_t kStrangers = HeldRequests::kMaxHeldRequests + 5;
    std::string requests;
    for (size_t stranger = 1; stranger <= kStrangers; ++stranger)
        requests += "<presence from='" + address(stranger) + "' type='subscribe'/>";
    Exchange(requests);
    EXPECT_THAT(TakeMessages(), IsEmpty());

    // The first five went to make room; the sixth is the oldest that is left.
    for (const size_t stranger : {size_t{1}, size_t{5}, size_t{6}, kStrangers})
        Exchange("<message from='" + address(stranger) + "/r'><body>4</body></message>");
    // One more round, because a held request is shown after the message that released it has been
    // handled.
    Exchange();
    EXPECT_THAT(TakeMessages(), ElementsAre(u"s6@x: Authorization request: ", u"s105@x: Authorization request: "));
}

TEST_F(XmppRoster, OnlyAKnownGatewaySubscribesWithoutAsking)
{
    const auto ask = [&](const std::string& from) {
        return Exchange("<presence from='" + from + "' type='subscribe'/>");
    };
    LogIn("<item jid='gateway.x/registered' subscription='none'/>");
    // The first is known from the roster, where it is listed with a resource, the second is our
    // server, and the third lies in its domain. The reply repeats the address as it was written,
    // with its case and resource.
    for (const std::string from : {"gateway.x", "ryv.test", "SMS.ryv.test/r"})
        EXPECT_EQ(ask(from), "<presence to='" + from + "' type='subscribed'/>");
    // The end of the name alone is not enough: evilryv.test has no dot before ours, evil.x has it
    // in the resource, and Mallory is a user and not a server. The first one asks twice, since
    // after its first request it is in the local list, and that must not count either.
    for (const std::string from : {"evilryv.test", "evilryv.test", "evil.x/.ryv.test", "mallory@sms.ryv.test"}) {
        EXPECT_EQ(ask(from), "") << from;
        EXPECT_THAT(TakeMessages(), SizeIs(1)) << from;
    }
}

} // namespace
