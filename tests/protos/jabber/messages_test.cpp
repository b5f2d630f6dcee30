/*
 * Plays the server and the contacts against a running account and checks what the program sends,
 * shows and reports for chat messages. SetUp logs in with Bob on the roster, so a test starts on a
 * live stream. Messages leave through SendText or the manager, Exchange carries the server's words
 * in and the client's out, and the outcome is read from the host's events or from TakeMessages.
 * The login uses up two stanza numbers, so the first message after it is ryv_3, and one more
 * stanza sent earlier would shift the numbers that the tests expect.
 */
#include "tests/protos/jabber/account_fixture.h"

using namespace jabber;
using namespace testing;

namespace {

class XmppMessages : public XmppAccountTest {
protected:
    void SetUp() override { LogIn(kBob); }

    // The id is the program's own number for the message and comes back in its events, while the
    // stanza carries a separate ryv_ number. The result also holds whatever the client had sent
    // before and nobody has read yet.
    std::string SendText(ContactId contact, const CRyvString& text, uint32_t id = 77)
    {
        Manager().SendMessage(account, {.contact = contact, .id = id, .text = text}, true);
        return Exchange();
    }

    // "id: reason" for each message that did not reach its contact, who must be `to`; "id?: reason" where it may have.
    std::vector<std::string> TakeUndelivered(ContactId to = 0)
    {
        std::vector<std::string> lines;
        for (const Event& event : host.Events().All(events::kMessageNotDelivered)) {
            const auto failure = event.Value2<DeliveryFailure>();
            // Contact() is evaluated at the time of this check, so a test that stops the host
            // first has to pass an id that it took earlier.
            EXPECT_EQ(event.Int1(), to ? to : Contact());
            lines.push_back(std::to_string(failure.messageId) + (failure.uncertain ? "?: " : ": ") +
                            failure.reason.ToUtf8());
        }
        // A second call then reports only newer failures. The loop over the stream endings relies
        // on this when it expects a single line in each round.
        host.Events().Clear();
        return lines;
    }
};

TEST_F(XmppMessages, GoToTheResourceThatWroteLastAndAreAcknowledgedOnceByItsContact)
{
    // Priority does not decide: b is chosen because its presence came last, although a has 200.
    Exchange("<presence from='bob@x/a'><priority>200</priority></presence><presence from='bob@x/b'/>");
    EXPECT_EQ(SendText(Contact(), u"<&\r\nЖ"),
              "<message type='chat' to='bob@x/b' id='ryv_3'><body>&lt;&amp;\nЖ</body>"
              "<x xmlns='jabber:x:event'><composing/><delivered/><offline/></x></message>"
              "<iq type='get' to='ryv.test' id='ryv_4'><ping xmlns='urn:xmpp:ping'/></iq>");

    const auto ack = [](const std::string& from) {
        return "<message from='" + from + "'><x xmlns='jabber:x:event'><offline/><id>ryv_3</id></x></message>";
    };
    // Mallory writes first, so that her acknowledgement below comes from a sender who is known and
    // still not the right one.
    Exchange("<message from='mallory@x/b'><body>hi</body></message>");
    // The first two acknowledgements name the right stanza but come from someone other than Bob.
    // BOB@x/b counts, as case does not matter in the address, and it uses up the entry, so the
    // fourth raises no second event. Bob's message from a then moves the next reply to that
    // resource.
    Exchange(ack("mallory@x/b") + ack("ryv.test") + ack("BOB@x/b") + ack("bob@x/b") +
             "<message from='bob@x/a'><body>here</body></message>");
    EXPECT_THAT(host.Events().All(events::kMessageAckReceived),
                ElementsAre(AllOf(Property(&Event::Int1, Contact()), Property(&Event::Int2, 77))));
    EXPECT_THAT(SendText(Contact(), u"x"), HasSubstr("to='bob@x/a'"));
}

TEST_F(XmppMessages, ThatTheServerReturnsAreNotDeliveredOnlyOnceForTheReasonThatItGives)
{
    Exchange("<presence from='bob@x/b'/>");
    // Numbers are given in the order of sending: 77 is ryv_3, its question is ryv_4, and 78 to 81
    // are ryv_5 to ryv_8.
    for (const uint32_t id : {77, 78, 79, 80, 81})
        Manager().SendMessage(account, {.contact = Contact(), .id = id, .text = u"hi"}, true);
    // The first is followed by the question that confirms it, and the rest wait for its answer.
    EXPECT_THAT(Exchange(), HasSubstr("id='ryv_8'"));

    const auto returned = [](const std::string& from, int number, const std::string& error) {
        return "<message type='error' from='" + from + "' id='ryv_" + std::to_string(number) +
               "'><body>hi</body><error type='cancel'>" + error + "</error></message>";
    };
    const std::string unavailable = "<service-unavailable xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/>";
    // Mallory's errors for 3 and 8 and the unknown number 99 report nothing, so 81 stays out of
    // the list below. The second error for 3 finds its message already reported. The contact, the
    // server, or a stanza without a sender may return a message, as 7, 5 and 6 show.
    Exchange(returned("mallory@x/b", 3, unavailable) + returned("bob@x/b", 99, unavailable) +
             returned("bob@x/b", 3, "<text>the server's words</text>" + unavailable + "<gone xmlns='ours'/>") +
             returned("BOB@x", 3, "<forbidden/>") +
             "<message from='bob@x/b'><x xmlns='jabber:x:event'><offline/><id>ryv_3</id></x></message>" +
             returned("ryv.test", 5, "<resource-constraint/>") + "<message type='error' id='ryv_6'/>" +
             returned("bob@x", 7, "<remote-server-not-found/><text/>") + returned("mallory@x", 8, unavailable));
    // The server's own text comes first. Without one, or with an empty one as for 80, a known
    // condition is put into words, an unknown one is given by its name, and no condition at all
    // leaves the reason empty.
    EXPECT_THAT(TakeUndelivered(), ElementsAre("77: the server's words", "78: resource-constraint",
                                               "79: ", "80: The contact's server was not found"));
    EXPECT_THAT(host.Events().All(events::kMessageAckReceived), IsEmpty());
    // A returned stanza repeats our own body, which must not appear as something that Bob wrote.
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(XmppMessages, AreForgottenWhenTheConnectionEnds)
{
    Manager().SendMessage(account, {.contact = Contact(), .id = 77, .text = u"hi"}, true);
    Exchange();
    // The answer to the question confirms message 77. Without it, going offline would report the
    // message as uncertain, and the empty list below would not hold.
    Exchange("<iq type='result' from='ryv.test' id='ryv_4'/>");
    Manager().SetStatus(account, kStatusOffline);
    LogIn(kBob);
    // Both stanzas name a message of the connection before, which the new one must not find.
    Exchange("<message type='error' from='bob@x' id='ryv_3'><error><item-not-found/></error></message>"
             "<message from='bob@x'><x xmlns='jabber:x:event'><offline/><id>ryv_3</id></x></message>");
    EXPECT_THAT(TakeUndelivered(), IsEmpty());
    EXPECT_THAT(host.Events().All(events::kMessageAckReceived), IsEmpty());
}

TEST_F(XmppMessages, OneQuestionAtATimeConfirmsAllThatWentBeforeIt)
{
    const auto question = [](int number) {
        return "<iq type='get' to='ryv.test' id='ryv_" + std::to_string(number) +
               "'><ping xmlns='urn:xmpp:ping'/></iq>";
    };
    // The default attributes are those of a proper answer from the server; other callers pass a
    // wrong sender or another type.
    const auto answer = [&](int number, const std::string& attributes = "type='result' from='ryv.test'") {
        return Exchange("<iq " + attributes + " id='ryv_" + std::to_string(number) + "'/>");
    };
    // Stanza 3 is the message and 4 its question. While 4 is open, 78 and 79 go out as 5 and 6
    // without a question of their own.
    EXPECT_THAT(SendText(Contact(), u"a", 77), EndsWith("</message>" + question(4)));
    EXPECT_THAT(SendText(Contact(), u"b", 78), Not(HasSubstr("<iq")));
    EXPECT_THAT(SendText(Contact(), u"c", 79), Not(HasSubstr("<iq")));
    // Bob cannot confirm on the server's behalf, so the question stays open and the right answer
    // still works on the next line.
    EXPECT_EQ(answer(4, "type='result' from='bob@x/b'"), "");
    // An error says as well as a result that the server has read the question.
    EXPECT_EQ(answer(4, "type='error' from='ryv.test'"), question(7));
    EXPECT_THAT(SendText(Contact(), u"d", 80), Not(HasSubstr("<iq")));
    // Question 7 was asked before stanza 8, so its answer says nothing about message 80, and 9 has
    // to follow. After 9 nothing is left to confirm, and the client is silent.
    EXPECT_EQ(answer(7), question(9));
    EXPECT_EQ(answer(9), "");
    // With no question open, the next message brings one at once: 81 is stanza 10 and its question
    // 11, and 82 is stanza 12.
    EXPECT_THAT(SendText(Contact(), u"e", 81), EndsWith(question(11)));
    EXPECT_THAT(SendText(Contact(), u"f", 82), Not(HasSubstr("<iq")));

    Manager().SetStatus(account, kStatusOffline);
    host.Settle();
    // The messages 77 to 80 were confirmed by the answers to 4, 7 and 9, so only the two after
    // them are in doubt.
    EXPECT_THAT(TakeUndelivered(), ElementsAre("81?: The connection ended before the server confirmed it",
                                               "82?: The connection ended before the server confirmed it"));
}

TEST_F(XmppMessages, UnconfirmedWhenTheStreamEndsMayNotHaveArrivedForTheReasonThatTheServerGives)
{
    const std::string ns = " xmlns='urn:ietf:params:xml:ns:xmpp-streams'";
    const auto error = [&](const std::string& content) { return "<stream:error>" + content + "</stream:error>"; };
    const std::string ended = "Ryv: XMPP account alice@ryv.test: the server ended the stream";
    const std::string closed = ", so the connection is closed\n";
    // The reason is what the user is told for the message, and the log is the exact text on
    // stderr. A text from the server replaces our words in the reason and stands beside the
    // condition in the log. A stream that just breaks off logs nothing.
    const struct {
        std::string ending;
        // Without the end of the server's stream.
        bool cut;
        std::string reason;
        std::string log;
    } cases[] = {
        {error("<policy-violation" + ns + "/><text" + ns + ">XML stanza is too big</text><too-big xmlns='x'/>") +
             "</stream:stream>",
         false, "XML stanza is too big", ended + " with policy-violation (\"XML stanza is too big\")" + closed},
        {error("<policy-violation/>") + "</stream:stream>", false,
         "The server refused what was sent, as too large or not allowed", ended + " with policy-violation" + closed},
        {error("<conflict/><text/>"), false, "The account was connected from elsewhere",
         ended + " with conflict" + closed},
        {error("<system-shutdown/>"), true, "The server was shutting down", ended + " with system-shutdown" + closed},
        {error("<connection-timeout/>") + "</stream:stream>", false,
         "The server found the connection idle for too long", ended + " with connection-timeout" + closed},
        {error("<not-well-formed/>") + "</stream:stream>", false, "The server could not read what was sent",
         ended + " with not-well-formed" + closed},
        {error("<undefined-condition/>") + "</stream:stream>", false, "undefined-condition",
         ended + " with undefined-condition" + closed},
        {"</stream:stream>", false, "The connection ended before the server confirmed it", ended + closed},
        {"", true, "The connection ended before the server confirmed it", ""},
    };
    for (const auto& [ending, cut, reason, log] : cases) {
        // SetUp has logged in for the first case. Every later one finds the account offline after
        // the ending before it.
        if (Manager().GetStatus(account) == kStatusOffline)
            LogIn(kBob);
        SendText(Contact(), u"hi");
        // Capturing starts after the login and the message, so that the log holds nothing but the
        // ending. GoogleTest allows one capture of stderr at a time, so each round has to fetch
        // its text before the next begins.
        testing::internal::CaptureStderr();
        Send(ending);
        // The client's closing tag shows that it has handled the error before the connection is
        // cut. With an empty ending there is nothing that it would answer.
        if (cut && !ending.empty())
            ReadUntil("</stream:stream>");
        if (cut)
            HangUp();
        else
            ReadToEnd();
        EXPECT_TRUE(host.AwaitStatus(account, kStatusOffline));
        // AwaitStatus returns at the change of status; settling lets the rest of the work finish
        // before the log and the failures are compared.
        host.Settle();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), log) << ending;
        EXPECT_THAT(TakeUndelivered(), ElementsAre("77?: " + reason)) << ending;
    }
}

TEST_F(XmppMessages, UnconfirmedAtQuitMayNotHaveArrivedAndOneThatCouldNotLeaveDidNot)
{
    // Taken while the host runs, because the failures are read after Stop and before Start.
    const ContactId bob = Contact();
    SendText(bob, u"hi");
    host.Stop();
    EXPECT_THAT(TakeUndelivered(bob), ElementsAre("77?: The connection ended before the server confirmed it"));
    host.Start();
    // The account is looked up again after the start instead of trusting the old id.
    account = Manager().GetAccountIdByIndex(0);

    // It is not online yet, as after a connection that ended while the message was on its way.
    Manager().SendMessage(account, {.contact = Contact(), .id = 78, .text = u"late"}, true);
    host.Settle();
    // There is no question mark here: this message was never written to a connection, so it surely
    // did not arrive.
    EXPECT_THAT(TakeUndelivered(), ElementsAre("78: The connection ended before it was sent"));
}

TEST_F(XmppMessages, AreSentWhileTheRosterIsStillOnItsWay)
{
    // Bob is still known after the restart from the stored list, which SetUp filled at its login.
    host.Restart();
    account = Manager().GetAccountIdByIndex(0);
    Connect();
    // The id of the roster request is dropped, so that request stays unanswered while the message
    // goes out. Without any presence the message goes to the bare address.
    Authenticate();
    EXPECT_THAT(SendText(Contact(), u"early"), HasSubstr("to='bob@x' id='ryv_3'><body>early<"));
}

TEST_F(XmppMessages, ASenderWhoseContactHasGoneIsHeardAgain)
{
    Exchange("<message from='new@x'><body>one</body></message>");
    TakeMessages();
    List().DeleteContact(Contact(u"new@x"));
    // Lets the deletion run its course before the same address writes again.
    Exchange();
    Exchange("<message from='new@x'><body>two</body></message>");
    EXPECT_THAT(TakeMessages(), ElementsAre(u"new@x: two"));
}

TEST_F(XmppMessages, DeliveryIsConfirmedAlsoForAResourceWithoutPresence)
{
    // The receipt and the event are two separate confirmations, and both go to the full address
    // that wrote. The event is asked for twice and still answered once.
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
    // The event carries the id of a temporary contact, which is enough to send a question to
    // someone who is not in the list.
    const ContactId temporary = host.Events().Next(events::kMessageFromNilReceived)->Int1();
    EXPECT_THAT(SendText(temporary, u"2+2?"), HasSubstr("to='new@x'"));

    host.acceptsStrangers = true;
    // The second message comes from another resource and still belongs to the same contact, so the
    // list gains one entry.
    Exchange("<message from='new@x/r'><body>4</body></message><message from='new@x/s'><body>hi</body></message>");
    EXPECT_THAT(TakeMessages(), ElementsAre(u"new@x: 4", u"new@x: hi"));
    EXPECT_EQ(ListLine(), "Friends[bob@x] new@x");
    EXPECT_FALSE(List().IsTemporaryContact(temporary));
}

TEST_F(XmppMessages, OnlyOurOwnSideMaySpeakForSomeoneElse)
{
    // Mallory shares our server but is another user, so the address that she claims is ignored.
    // Another resource of our own account and the server itself are believed, and the text then
    // names who passed it on.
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
    // A stanza without a sender counts as the server's, and the case of its name does not matter.
    for (const std::string from : {"", "from='ryv.test'", "from='RYV.test'"})
        EXPECT_EQ(gotAccount(from), "<presence to='ryv.test' type='subscribed'/>") << from;

    // Puts this sender in the list, to show that being listed is not enough to be granted
    // anything.
    Exchange("<message from='stranger@ryv.test'><body>now I am in the list</body></message>");
    TakeMessages();
    const std::pair<std::string, std::u16string> askers[] = {
        {"stranger@ryv.test", u"stranger@ryv.test"}, {"unknown@x/r", u"unknown@x"}, {"bob@x/r", u"bob@x"}};
    for (const auto& [from, shown] : askers) {
        // The empty reply shows that nothing was granted; the sender appears with a request for
        // the user to decide.
        EXPECT_EQ(gotAccount("from='" + from + "'"), "") << from;
        EXPECT_THAT(TakeMessages(), ElementsAre(shown + u": Authorization request: ")) << from;
    }
}

} // namespace
