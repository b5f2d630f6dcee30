/*
 * Plays the server's side of a Jabber connection by hand and checks what the client answers, which
 * status the account shows, which events reach the host and what goes to the error log. Exchange
 * sends a piece of the stream and gives back the client's answer, so the order of the calls is the
 * order of the protocol: header, features, SASL, a new stream, bind, session, roster. Most tests
 * drive the plug-in's own account; those for the login time limit build a second one, whose clock
 * they control.
 */
#include "protos/jabber/account.h"
#include "tests/protos/jabber/account_fixture.h"

using namespace jabber;
using namespace testing;

namespace {

using XmppSession = XmppAccountTest;

const std::string kSasl = " xmlns='urn:ietf:params:xml:ns:xmpp-sasl'";

// The header comes first because the features open a stream, both at the start and again after the
// SASL success.
std::string Features(const std::string& features)
{
    return std::string(PlayedSession::kHeader) + "<stream:features>" + features + "</stream:features>";
}

TEST_F(XmppSession, LogsInStepByStepInTheStatusLastAskedFor)
{
    EXPECT_EQ(Connect(), "<?xml version='1.0' encoding='UTF-8'?><stream:stream to='ryv.test' xmlns='jabber:client' "
                         "xmlns:stream='http://etherx.jabber.org/streams' xml:lang='en' version='1.0'>");
    // The login was begun by Connect; a status asked for while it runs must be the one that the
    // account ends up with.
    Manager().SetStatus(account, 5);
    // With compression switched off before the features arrive, the zlib offer is passed over and
    // the client goes straight to authentication. It also has to skip the unknown mechanism X to
    // find PLAIN.
    Manager().SetAccountSettingInt8(account, u"Compression", 0);
    EXPECT_EQ(Exchange(Features("<starttls/><compression><method>zlib</method></compression>"
                                "<mechanisms><mechanism>X</mechanism><mechanism>PLAIN</mechanism></mechanisms>")),
              "<auth" + kSasl + " mechanism='PLAIN'>YWxpY2VAcnl2LnRlc3QAYWxpY2UAc2VjcmV0</auth>");
    EXPECT_THAT(Exchange("<success" + kSasl + "/>" + Features("<bind/><session/>")),
                EndsWith("'1.0'><iq type='set' id='ryv_1'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'>"
                         "<resource>Ryv PDA</resource></bind></iq>"));
    EXPECT_EQ(Exchange("<iq type='result' id='ryv_1'><bind/></iq>"),
              "<iq type='set' id='ryv_2'><session xmlns='urn:ietf:params:xml:ns:xmpp-session'/></iq>");
    // The result of the bind is not enough: the account counts as connecting until the session is
    // answered too.
    EXPECT_EQ(Manager().GetStatus(account), kStatusConnecting);
    EXPECT_EQ(Exchange("<iq type='result' id='ryv_2'/>"),
              "<iq type='get' id='ryv_3'><query xmlns='jabber:iq:roster'/></iq>");
    EXPECT_TRUE(host.AwaitStatus(account, 5));
    // The presence waits for the roster; status 5 goes out as the show value chat.
    EXPECT_THAT(Exchange(RosterReply("ryv_3", "")), HasSubstr("<show>chat</show>"));
}

TEST_F(XmppSession, ABindResultWithoutItsBindStillLeadsToTheSession)
{
    const std::string roster = "<query xmlns='jabber:iq:roster'/></iq>";
    // Without a session feature the client skips that request and asks for the roster at once.
    const std::pair<std::string, std::string> cases[] = {
        {"<bind/><session/>", "<session xmlns='urn:ietf:params:xml:ns:xmpp-session'/></iq>"},
        {"<bind/>", roster},
    };
    for (const auto& [features, next] : cases) {
        Connect();
        Exchange(Features("<mechanisms><mechanism>PLAIN</mechanism></mechanisms>"));
        Send("<success" + kSasl + "/>" + Features(features));
        // ReadRequest takes the bind request off the stream and gives its id, which the empty
        // result must carry to be matched with it.
        EXPECT_THAT(Exchange("<iq type='result' id='" + ReadRequest() + "'/>"), EndsWith(next)) << features;
        Manager().SetStatus(account, kStatusOffline);
    }
}

TEST_F(XmppSession, AServerWithoutOurMechanismsLeavesTheAccountConnecting)
{
    const std::string legacy = "<query xmlns='jabber:iq:auth'><username>alice</username></query></iq>";
    // A stream without features, or features without a mechanism list that names anything, leads
    // to the older jabber:iq:auth login. A list with nothing but unknown mechanisms, or a stream
    // error, makes the client close its stream.
    const std::pair<std::string, std::string> cases[] = {
        {"<stream:stream id='1'>", legacy},
        {Features("<starttls/>"), legacy},
        {Features("<mechanisms/><auth/>"), legacy},
        {Features("<mechanisms><mechanism>SCRAM-SHA-1</mechanism></mechanisms>"), "</stream:stream>"},
        {std::string(kHeader) + "<stream:error><host-unknown/></stream:error>", "</stream:stream>"},
    };
    for (const auto& [greeting, answer] : cases) {
        Connect();
        EXPECT_THAT(Exchange(greeting), EndsWith(answer));
        EXPECT_EQ(Manager().GetStatus(account), kStatusConnecting);
        Manager().SetStatus(account, kStatusOffline);
    }
}

TEST_F(XmppSession, WhatEndsTheConnectionLeavesNothingForTheNext)
{
    // The endings leave something behind on purpose: a whole message after the failure, a tag cut
    // in the middle, a NUL byte, and a stanza of 33 MB that outgrows the parser's limit. The
    // length 10 counts the nine characters of the tag and the NUL, which would otherwise end the
    // string.
    const std::string endings[] = {
        "<failure" + kSasl + "><not-authorized/></failure><message from='bob@x'><body>late</body></message>",
        "<stream:error><conflict/></stream:error><message from='bob@x'><bo",
        std::string("<message>\0", 10),
        "<message><body>" + std::string(33 << 20, 'x'),
    };
    for (const std::string& ending : endings) {
        LogIn(kBob);
        Exchange("<presence from='bob@x'/>");
        // The events of the login and of bob's presence are dropped, so that the next status
        // change found is the one caused by the end of the connection.
        host.Events().Clear();
        Send(ending);
        ReadToEnd();
        EXPECT_TRUE(host.AwaitStatus(account, kStatusOffline));
        // Bob was online a moment ago and must be shown as offline, index 0, once the connection
        // has gone.
        EXPECT_EQ(host.Events().Next(events::kContactStatusChanged)->Value2<ContactStatusInfo>().statusIndex, 0);
        EXPECT_THAT(TakeMessages(), IsEmpty());
    }
    LogIn();
    // Here the server drops the connection without a word in the stream.
    HangUp();
    EXPECT_TRUE(host.AwaitStatus(account, kStatusOffline));
}

TEST_F(XmppSession, AStreamThatHasEndedOrCannotBeReadIsAnsweredOnceAndEndsTheConnection)
{
    const std::string late = "<message from='bob@x'><body>late</body></message>";
    const std::string unreadable = "cannot read the server's stream, as ";
    // Where a whole message follows the ending, it must not be delivered. In the case with the
    // unclosed quote, the attribute value runs on up to the "<" of the body, which is why the
    // reason speaks of an attribute value.
    const std::pair<std::string, std::string> endings[] = {
        {"</stream:stream>" + late, "the server ended the stream"},
        {"<stream:error><host-unknown/></stream:error></stream:stream>",
         "the server ended the stream with host-unknown"},
        {"<message from='bob@x'><body>lost</body></mesage>" + late, unreadable + "an end tag names no open element"},
        {"hello < not a tag" + late, unreadable + "a \"<\" begins no tag"},
        {std::string("<message>\0", 10), unreadable + "it holds a NUL byte"},
        {"<message from='bob@x type=chat><body>x</body></message>" + late,
         unreadable + "a \"<\" stands in an attribute value"},
        {"<message from='bob@x'><body>&#0;</body></message>" + late,
         unreadable + "a character reference names no character that XML allows"},
        {"<message><body>" + std::string(33 << 20, 'x'), unreadable + "a stanza takes more than 32 MB of memory"},
    };
    for (const auto& [ending, why] : endings) {
        LogIn(kBob);
        Exchange("<presence from='bob@x'/>");
        host.Events().Clear();
        // The capture begins after the login, so the text compared below holds what the ending
        // alone has logged. It has to be closed in the same round, as two captures cannot be open
        // at once.
        testing::internal::CaptureStderr();
        Send(ending);
        // Comparing all that is read up to the end shows that the client closes its stream exactly
        // once, even when the server has closed its own.
        EXPECT_EQ(ReadToEnd(), "</stream:stream>");
        EXPECT_TRUE(host.AwaitStatus(account, kStatusOffline));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Ryv: XMPP account alice@ryv.test: " + why + ", so the connection is closed\n");
        EXPECT_EQ(host.Events().Next(events::kContactStatusChanged)->Value2<ContactStatusInfo>().statusIndex, 0);
        EXPECT_THAT(TakeMessages(), IsEmpty());
    }
}

TEST_F(XmppSession, TheOldSocketsLastReportsDoNotEndANewConnection)
{
    LogIn();
    // The reports of a closed socket may come in at varying moments, so one round could pass by
    // luck; twenty make a mix-up of old and new connection likely to show.
    for (int i = 0; i < 20; ++i) {
        Manager().SetStatus(account, kStatusOffline);
        LogIn();
        ASSERT_EQ(Manager().GetStatus(account), 2);
    }
}

TEST_F(XmppSession, RequestsThatNobodyServesAreRefused)
{
    LogIn();
    // Of the four stanzas just the first is a request and gets an answer, sent to its sender under
    // the same id. An unknown type, a result nobody waits for and a missing type pass in silence.
    EXPECT_EQ(Exchange("<iq type='get' from='a@b/c' id='v'><query xmlns='jabber:iq:version'/></iq>"
                       "<iq type='ERROR' id='1'/><iq type='result' id='ryv_99'/><iq id='2'/>"),
              "<iq type='error' to='a@b/c' id='v'><error type='cancel'>"
              "<service-unavailable xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
}

TEST_F(XmppSession, StatusesGoOutAsShowAndExtension)
{
    const std::string caps =
        "<priority>0</priority><c xmlns='http://jabber.org/protocol/caps' node='[^']*' ver='0.1.1.1'/>";
    const auto extension = [](std::string value) { return "<x xmlns='ryv:x:status' value='" + value + "'/>"; };
    // The whole presence has to match the pattern, so an empty content, as for status 2, also says
    // that neither a show nor an extension is sent.
    const std::pair<int, std::string> cases[] = {
        {6, extension("4")},
        {9, extension("7")},
        {10, "<show>away</show>" + extension("10")},
        {12, "<show>xa</show>"},
        {13, "<show>dnd</show>" + extension("8")},
        {2, ""},
    };
    EXPECT_THAT(LogIn({}, 4), MatchesRegex("<presence type='invisible'>" + caps + "</presence>"));
    EXPECT_EQ(Manager().GetStatus(account), 3);
    for (const auto& [status, content] : cases) {
        Manager().SetStatus(account, status);
        EXPECT_THAT(Exchange(), MatchesRegex("<presence>" + caps + content + "</presence>"));
        EXPECT_EQ(Manager().GetStatus(account), status);
    }
}

// An account of the test's own beside the plug-in's, with its settings, whose login time limit ends only when the test
// pulls the trigger. It reports straight to the log.
class XmppLoginTimeLimit : public XmppAccountTest {
protected:
    XmppLoginTimeLimit()
    {
        Run([&] { own.OnCreateBefore(); });
    }

    // On the account's thread, behind all that came before; however long that takes.
    void Run(std::function<void()> task) { ASSERT_TRUE(RunPosted(own, std::move(task))); }
    // Reads the status on the account's own thread and waits for it. If the task does not run, the
    // assertion leaves Run alone, and the -1 given back here matches no expected status.
    int OwnStatus()
    {
        int status = -1;
        Run([&] { status = own.GetStatus(); });
        return status;
    }
    std::string ConnectOwn()
    {
        Run([&] { own.SetStatus(2); });
        return Accept();
    }

    // Each step answers the client's last, and the server falls silent after any of them.
    void PlayStep(int step)
    {
        switch (step) {
        case 0: Send(kHeader); break;
        case 1:
            Send("<stream:features><mechanisms><mechanism>PLAIN</mechanism></mechanisms></stream:features>");
            ReadUntil("</auth>");
            break;
        case 2:
            Send("<success" + kSasl + "/>");
            ReadUntil("'1.0'>");
            break;
        case 3: Send(Features("<bind/><session/>")); break;
        case 4: Send("<iq type='result' id='" + ReadRequest() + "'><bind/></iq>"); break;
        case 5: Send("<iq type='result' id='" + ReadRequest() + "'/>"); break;
        case 6: ReadRequest(); break;
        }
    }

    // Declared before the account, which is given its address, so that it is built earlier and
    // destroyed later.
    DelayedCall::Trigger timeUp;
    XmppAccount own{FindAccountKind(kGenericKind),
                    {g_ServicesManager, Manager(), List(), *g_ServicesManager.GetService<Services::INetworkService>()},
                    account,
                    host.Events().Id(),
                    1h,
                    &timeUp};
};

TEST_F(XmppLoginTimeLimit, ASilentServerIsLeftAtTheTimeLimit)
{
    // Before the stream header, the features, the SASL result, the new stream, the bind, the session, the roster.
    for (int silentAt = 0; silentAt <= 7; ++silentAt) {
        SCOPED_TRACE(silentAt);
        testing::internal::CaptureStderr();
        ConnectOwn();
        for (int step = 0; step < silentAt; ++step)
            PlayStep(step);
        // One waiting limit is expected to be set off. The real one is an hour, hence the 3600 s
        // in the log.
        EXPECT_EQ(timeUp.Pull(), 1);
        ReadToEnd();
        // The status is asked for before the log is read, so that the account's thread has worked
        // through what was queued ahead of the question.
        EXPECT_EQ(OwnStatus(), kStatusOffline);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Ryv: XMPP account alice@ryv.test: not logged in within "
                                                          "3600 s, so the connection to the server is closed\n");
    }
}

TEST_F(XmppLoginTimeLimit, ALoginThatEndsInTimeIsNotCut)
{
    testing::internal::CaptureStderr();
    ConnectOwn();
    Exchange(RosterReply(Authenticate(), ""));
    // Nothing waits for the limit once the roster has come.
    EXPECT_EQ(timeUp.Pull(), 0);
    EXPECT_EQ(OwnStatus(), 2);
    // An empty answer shows that the client has not closed its stream.
    EXPECT_EQ(Exchange(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(XmppLoginTimeLimit, TheLimitOfAnEndedLoginCutsNoOther)
{
    testing::internal::CaptureStderr();
    ConnectOwn();
    // All three steps form one task, so the account's thread cannot handle anything the trigger
    // posts until the second login has begun. That late report must then be recognised as
    // belonging to the first login.
    Run([&] {
        // The end of the first login comes as the user goes offline and back.
        EXPECT_EQ(timeUp.Pull(), 1);
        own.SetStatus(kStatusOffline);
        own.SetStatus(2);
    });
    // The empty task runs behind whatever the trigger has posted, so the checks below see its
    // outcome.
    Run([] {});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(OwnStatus(), kStatusConnecting);
    Accept();
    Exchange(RosterReply(Authenticate(), ""));
    EXPECT_EQ(OwnStatus(), 2);
}

// The plug-in takes the limit from the environment when it makes the account.
struct ShortLoginTimeLimit {
    ScopedVariable limit{"RYV_LOGIN_TIME_LIMIT_MS", "1000"};
};

// Base classes are built in the order listed: the variable must be set before PlayedSession starts
// the plug-in, and it is restored after the session has gone.
class XmppShortLoginTimeLimit : public testing::Test, protected ShortLoginTimeLimit, public PlayedSession {};

TEST_F(XmppShortLoginTimeLimit, TrafficDoesNotPutItBack)
{
    Connect();
    Send(kHeader);
    // A space goes out at each look at the status. If received data restarted the limit of 1000
    // ms, the account would not go offline and the wait would fail.
    EXPECT_TRUE(WaitUntil([&] {
        Send(" ");
        return g_ProtocolsManager->GetStatus(account) == kStatusOffline;
    }));
}

} // namespace
