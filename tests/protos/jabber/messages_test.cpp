#include "tests/protos/jabber/account_fixture.h"

using namespace jabber;
using namespace testing;

namespace {

class XmppMessages : public XmppAccountTest {
protected:
    void SetUp() override { LogIn(kBob); }

    std::string SendText(ContactId contact, const CRyvString& text)
    {
        Manager().SendMessage(account, {.contact = contact, .id = 77, .text = text}, true);
        return Exchange();
    }

    // "id: reason" for each message that did not reach its contact, who must be Bob.
    std::vector<std::string> TakeUndelivered()
    {
        std::vector<std::string> lines;
        for (const Event& event : host.Events().All(events::kMessageNotDelivered)) {
            const auto failure = event.Value2<DeliveryFailure>();
            EXPECT_EQ(event.Int1(), Contact());
            lines.push_back(std::to_string(failure.messageId) + ": " + failure.reason.ToUtf8());
        }
        return lines;
    }
};

TEST_F(XmppMessages, GoToTheResourceThatWroteLastAndAreAcknowledgedOnceByItsContact)
{
    Exchange("<presence from='bob@x/a'><priority>200</priority></presence><presence from='bob@x/b'/>");
    EXPECT_EQ(SendText(Contact(), u"<&\r\nЖ"),
              "<message type='chat' to='bob@x/b' id='ryv_3'><body>&lt;&amp;\nЖ</body>"
              "<x xmlns='jabber:x:event'><composing/><delivered/><offline/></x></message>");

    const auto ack = [](const std::string& from) {
        return "<message from='" + from + "'><x xmlns='jabber:x:event'><offline/><id>ryv_3</id></x></message>";
    };
    Exchange("<message from='mallory@x/b'><body>hi</body></message>");
    Exchange(ack("mallory@x/b") + ack("ryv.test") + ack("BOB@x/b") + ack("bob@x/b") +
             "<message from='bob@x/a'><body>here</body></message>");
    EXPECT_THAT(host.Events().All(events::kMessageAckReceived),
                ElementsAre(AllOf(Property(&Event::Int1, Contact()), Property(&Event::Int2, 77))));
    EXPECT_THAT(SendText(Contact(), u"x"), HasSubstr("to='bob@x/a'"));
}

TEST_F(XmppMessages, ThatTheServerReturnsAreNotDeliveredOnlyOnceForTheReasonThatItGives)
{
    Exchange("<presence from='bob@x/b'/>");
    for (const uint32_t id : {77, 78, 79, 80, 81})
        Manager().SendMessage(account, {.contact = Contact(), .id = id, .text = u"hi"}, true);
    EXPECT_THAT(Exchange(), HasSubstr("id='ryv_7'"));

    const auto returned = [](const std::string& from, int number, const std::string& error) {
        return "<message type='error' from='" + from + "' id='ryv_" + std::to_string(number) +
               "'><body>hi</body><error type='cancel'>" + error + "</error></message>";
    };
    const std::string unavailable = "<service-unavailable xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/>";
    Exchange(returned("mallory@x/b", 3, unavailable) + returned("bob@x/b", 99, unavailable) +
             returned("bob@x/b", 3, "<text>the server's words</text>" + unavailable + "<gone xmlns='ours'/>") +
             returned("BOB@x", 3, "<forbidden/>") +
             "<message from='bob@x/b'><x xmlns='jabber:x:event'><offline/><id>ryv_3</id></x></message>" +
             returned("ryv.test", 4, "<resource-constraint/>") + "<message type='error' id='ryv_5'/>" +
             returned("bob@x", 6, "<remote-server-not-found/><text/>") + returned("mallory@x", 7, unavailable));
    EXPECT_THAT(TakeUndelivered(), ElementsAre("77: the server's words", "78: resource-constraint",
                                               "79: ", "80: The contact's server was not found"));
    EXPECT_THAT(host.Events().All(events::kMessageAckReceived), IsEmpty());
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(XmppMessages, AreForgottenWhenTheConnectionEnds)
{
    Manager().SendMessage(account, {.contact = Contact(), .id = 77, .text = u"hi"}, true);
    Exchange();
    Manager().SetStatus(account, kStatusOffline);
    LogIn(kBob);
    Exchange("<message type='error' from='bob@x' id='ryv_3'><error><item-not-found/></error></message>"
             "<message from='bob@x'><x xmlns='jabber:x:event'><offline/><id>ryv_3</id></x></message>");
    EXPECT_THAT(TakeUndelivered(), IsEmpty());
    EXPECT_THAT(host.Events().All(events::kMessageAckReceived), IsEmpty());
}

TEST_F(XmppMessages, AreSentWhileTheRosterIsStillOnItsWay)
{
    host.Restart();
    account = Manager().GetAccountIdByIndex(0);
    Connect();
    Authenticate();
    EXPECT_THAT(SendText(Contact(), u"early"), HasSubstr("to='bob@x' id='ryv_3'><body>early<"));
}

TEST_F(XmppMessages, ASenderWhoseContactHasGoneIsHeardAgain)
{
    Exchange("<message from='new@x'><body>one</body></message>");
    TakeMessages();
    List().DeleteContact(Contact(u"new@x"));
    Exchange();
    Exchange("<message from='new@x'><body>two</body></message>");
    EXPECT_THAT(TakeMessages(), ElementsAre(u"new@x: two"));
}

TEST_F(XmppMessages, DeliveryIsConfirmedAlsoForAResourceWithoutPresence)
{
    EXPECT_EQ(
        Exchange("<message from='bob@x/hidden' id='m'><body>b</body><request xmlns='urn:xmpp:receipts'/>"
                 "<active xmlns='http://jabber.org/protocol/chatstates'/>"
                 "<x xmlns='jabber:x:event'><delivered/></x><x xmlns='jabber:x:event'><delivered/></x></message>"),
        "<message to='bob@x/hidden' id='m'><received xmlns='urn:xmpp:receipts' id='m'/></message>"
        "<message to='bob@x/hidden'><x xmlns='jabber:x:event'><delivered/><id>m</id></x></message>");
    EXPECT_THAT(TakeMessages(), ElementsAre(u"bob@x: b"));
}

TEST_F(XmppMessages, AStrangerCanBeQuestionedBeforeBeingLetIn)
{
    host.acceptsStrangers = false;
    Exchange("<message from='new@x/r'><body>buy</body></message>");
    const ContactId temporary = host.Events().Next(events::kMessageFromNilReceived)->Int1();
    EXPECT_THAT(SendText(temporary, u"2+2?"), HasSubstr("to='new@x'"));

    host.acceptsStrangers = true;
    Exchange("<message from='new@x/r'><body>4</body></message><message from='new@x/s'><body>hi</body></message>");
    EXPECT_THAT(TakeMessages(), ElementsAre(u"new@x: 4", u"new@x: hi"));
    EXPECT_EQ(ListLine(), "Friends[bob@x] new@x");
    EXPECT_FALSE(List().IsTemporaryContact(temporary));
}

TEST_F(XmppMessages, OnlyOurOwnSideMaySpeakForSomeoneElse)
{
    for (const std::string from : {"mallory@ryv.test/r", "alice@ryv.test/desk", "ryv.test"}) {
        Exchange("<message from='" + from + "'><body>b</body><addresses xmlns='http://jabber.org/protocol/address'>" +
                 "<address type='ofrom' jid='bob@x'/></addresses></message>");
    }
    EXPECT_THAT(TakeMessages(),
                ElementsAre(u"mallory@ryv.test: b", u"bob@x: Message redirected from: alice@ryv.test/desk\r\nb",
                            u"bob@x: Message redirected from: ryv.test\r\nb"));
}

TEST_F(XmppMessages, OnlyTheServerIsGrantedASubscriptionOnItsWordAndAnyoneElseAsks)
{
    const auto gotAccount = [&](const std::string& from) {
        return Exchange("<message " + from + "><x xmlns='ryv:x:gotaccount'/></message>");
    };
    for (const std::string from : {"", "from='ryv.test'", "from='RYV.test'"})
        EXPECT_EQ(gotAccount(from), "<presence to='ryv.test' type='subscribed'/>") << from;

    Exchange("<message from='stranger@ryv.test'><body>now I am in the list</body></message>");
    TakeMessages();
    const std::pair<std::string, std::u16string> askers[] = {
        {"stranger@ryv.test", u"stranger@ryv.test"}, {"unknown@x/r", u"unknown@x"}, {"bob@x/r", u"bob@x"}};
    for (const auto& [from, shown] : askers) {
        EXPECT_EQ(gotAccount("from='" + from + "'"), "") << from;
        EXPECT_THAT(TakeMessages(), ElementsAre(shown + u": Authorization request: ")) << from;
    }
}

} // namespace
