/*
 * Checks how an account logs in, loses its connection, reconnects, keeps its password and holds
 * its pictures. Most tests drive an AccountRig: they set a status, deliver scripted server frames,
 * then compare the frames sent, the warnings and the status. A login runs over two sockets, first
 * to the login server and, after its redirect, to the BOS server, so socket numbers count
 * connections in the order they were opened. Tests of the login time limit use TimedAccount, where
 * the test itself decides when the limit ends. The setting "Last server index" shows whether a
 * reconnection was started.
 */
#include "platform/data_protection.h"
#include "protos/tuk/account.h"
#include "protos/tuk/wire/service.h"
#include "tests/protos/tuk/tuk_test.h"

namespace {

using enum SnacId;

// An account of the test's own beside the rig's, on its settings and network, whose login time limit ends only when the
// test pulls the trigger. It reports straight to the log.
struct TimedAccount {
    explicit TimedAccount(AccountRig& rig) : rig(rig)
    {
        // The host did not create this account, so the test makes the creation call itself.
        Run([&] { account.OnCreateBefore(); });
    }

    // On the account's thread, behind all that came before; however long that takes.
    void Run(std::function<void()> task) { ASSERT_TRUE(RunPosted(account, std::move(task))); }
    void SetStatus(Status status)
    {
        Run([&] { account.SetStatus(static_cast<int>(status)); });
    }
    Status GetStatus()
    {
        // The local may be captured by reference because Run returns only after the task has run.
        Status status{-1};
        Run([&] { status = Status{account.GetStatus()}; });
        return status;
    }
    // On the latest socket.
    void Receive(ByteSpan bytes)
    {
        rig.network.Deliver(rig.network.Latest(), bytes);
        // The empty task is a barrier: once it has run, the account has handled what the delivery
        // posted ahead of it.
        Run([] {});
    }
    // Up to the request for the list.
    void StartUp()
    {
        SetStatus(Status::Online);
        Receive(Join({server::Hello(), server::Redirect()}));
        Receive(Join({server::Hello(), server::RateInfo()}));
    }

    AccountRig& rig;
    // Declared before the account, which is given its address, so it is also destroyed after it.
    DelayedCall::Trigger timeUp;
    // The first hour is the pause before a reconnection and the second the login limit. Neither
    // runs out during a test.
    OscarAccount account{&g_ServicesManager, rig.account, rig.host.Events().Id(), 1h, 1h, &timeUp};
};

std::vector<uint32_t> RequestIdsOf(const std::vector<Sent>& frames)
{
    std::vector<uint32_t> ids;
    for (const Sent& sent : frames)
        ids.push_back(sent.requestId);
    return ids;
}

TEST(TukLogin, GoesThroughEveryStepInOrder)
{
    AccountRig rig({CNamedField::Int8(u"X status", 7)});
    rig.SetStatus(Status::Online);
    EXPECT_EQ(rig.network.AddressOf(1), "login.invalid:5190");
    // A hello with another version than 1 gets no answer.
    rig.Receive(server::Frame(1, FromHex("00000002")));
    EXPECT_THAT(rig.TakeSent(), IsEmpty());

    rig.Receive(Join({server::Hello(), server::SnacFrame(SnacId::AuthKeyReply, FromHex("0001 4B"))}));
    auto sent = rig.TakeSent();
    // The plain SnacId{} stands for the account's hello, which is not a SNAC and so has no id.
    ASSERT_THAT(IdsOf(sent), ElementsAre(SnacId{}, SnacId::AuthKeyRequest, Md5Login));
    EXPECT_EQ(sent[0].packet.data, FromHex("00000001"));
    // Type 1, length 3, then the account name "100" in ASCII.
    EXPECT_EQ(sent[1].body, FromHex("0001 0003 313030"));
    EXPECT_EQ(sent[2].packet.data, Md5LoginRequest(u"100", AsBytes("K"), CMD5::Hash("secret")).data);

    // What the login server says and does behind its reply no longer counts.
    rig.Receive(Join({server::Redirect(), server::Frame(4, FromHex("0009 0002 0001"))}));
    // The redirect has already moved the account to socket 2, so the close of socket 1 must not
    // end the login.
    rig.network.Report(1, socket_events::kClose, 0);
    EXPECT_FALSE(rig.network.IsValidSocket(1));
    EXPECT_EQ(rig.network.AddressOf(2), "bos.invalid:443");

    rig.Receive(Join({server::Hello(), server::SnacFrame(ServerFamilies), server::SnacFrame(FamilyVersionsReply),
                      server::RateInfo()}));
    sent = rig.TakeSent();
    ASSERT_THAT(IdsOf(sent),
                ElementsAre(SnacId{}, SnacId::FamilyVersionsRequest, RateRequest, SnacId::RateAck, SelfInfoRequest,
                            SnacId::RosterRightsRequest, SnacId::RosterRequest, LocationRightsRequest,
                            SnacId::BuddyRightsRequest, IcbmParamsRequest, PrivacyRightsRequest));
    EXPECT_THAT(RequestIdsOf(sent), ElementsAre(0, 23, 6, 8, 14, 2, 0x10004, 2, 2, 4, 2));
    // The cookie that the redirect carried is handed to the second server behind the version, as
    // type 6 with its length 6.
    EXPECT_EQ(sent[0].packet.data, Join({FromHex("00000001 0006 0006"), Chars("cookie")}));
    EXPECT_EQ(sent[1].body, FromHex("00220001 00010004 00130004 00020001 00030001 00150001 00040001 00060001"
                                    "00090001 000A0001 000B0001"));
    EXPECT_EQ(sent[3].body, FromHex("0001 0005"));

    // A status ahead of the list is not ours yet, and ours is only remembered.
    rig.Receive(Join({server::OwnStatus(0), server::List({Group(u"A", 1)}, true)}));
    rig.SetStatus(Status::Away);
    EXPECT_EQ(rig.GetStatus(), Status::Connecting);
    EXPECT_THAT(rig.TakeSent(), IsEmpty());

    // Once the set-up has run it is ours, though the server may never confirm it.
    rig.Receive(Join({server::List({Contact(u"7", 1, 1)}), server::SnacFrame(LocationRights)}));
    EXPECT_EQ(rig.GetStatus(), Status::Away);
    sent = rig.TakeSent();
    // The set-up starts when the last part of the list has come. The final LocationInfo answers
    // the location rights delivered behind it. The id of the RosterAdd is left open below.
    ASSERT_THAT(IdsOf(sent),
                ElementsAre(SnacId::LocationInfo, SnacId::IcbmParams, SnacId::IcbmParams, SnacId::IcbmParams, SetStatus,
                            SnacId::ClientReady, RosterActivate, MetaRequest, SnacId::RosterAdd, SnacId::LocationInfo));
    EXPECT_THAT(RequestIdsOf(sent), ElementsAre(4, 2, 2, 2, 30, 2, 7, 0x10002, testing::_, 4));
    EXPECT_EQ(sent[4].packet.data, SetStatusPacket(30, Status::Away).data);
    // Four bytes of type and length, then 7 capabilities of 16 bytes. The last of them comes from
    // the X status 7 set at the start.
    EXPECT_EQ(sent[0].body.size(), 4u + 112);
    EXPECT_THAT(ByteSpan(sent[0].body).last(16), testing::ElementsAreArray(Capability("capXS7pic")));
    EXPECT_EQ(sent[9].body, sent[0].body);

    // The server's word on the status does not replace the one the user chose.
    rig.Receive(server::OwnStatus(0x0001));
    EXPECT_EQ(rig.GetStatus(), Status::Away);
    EXPECT_EQ(rig.List(), "A[7]");
}

TEST(TukLogin, EarlyLocationRightsGetTheFullCapabilities)
{
    AccountRig rig;
    rig.StartUp();
    rig.Receive(server::SnacFrame(LocationRights));
    // 192 bytes are 12 capabilities of 16 bytes, against the 7 sent once the set-up has run, one
    // of which was for the X status.
    EXPECT_EQ(rig.TakeSent().at(0).body.size(), 4u + 192);
}

// The next login server is chosen exactly when a reconnection is started.
TEST(TukConnection, EndsWarnAndRetryByTheirCause)
{
    const auto refusal = [](uint16_t code) {
        return server::SnacFrame(LoginReply, CTlvChain{CTlv::U16(8, code)}.Serialize());
    };
    // Each row tells which server sends the frame, which warnings must follow and whether a
    // reconnection is due. Bytes that are no frame at all end the connection silently and for
    // good.
    const struct {
        bool atBos;
        Bytes frame;
        std::vector<std::string> warnings;
        bool retries;
    } cases[] = {
        {false, refusal(5), {"Mismatch UIN or password, re-enter"}, false},
        {false, refusal(24), {"Rate limit exceeded (reservation). Please try to reconnect in a few minutes"}, true},
        {false, refusal(31), {""}, false},
        {false, refusal(34), {"Account suspended because of your age (age < 13)"}, false},
        {true,
         server::Frame(4, FromHex("0008 0002 001D")),
         {"Rate limit exceeded. Please try to reconnect in a few minutes"},
         true},
        {true, server::Frame(4, FromHex("0009 0002 0001")), {"Your account used on another computer"}, false},
        {true, server::Frame(4, FromHex("0009 0002 0002")), {"Server error"}, false},
        {true, server::SnacFrame(ServerPause), {"Server pause"}, true},
        {true, Chars("HTTP/1.1 400"), {}, false},
    };
    AccountRig rig({CNamedField::Int8(u"Keep alive", 1)});
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        // A row that retries leaves 1 here, so the index goes back to 0 before each row.
        g_ProtocolsManager->SetAccountSettingInt8(rig.account, u"Last server index", 0);
        rig.host.Events().Clear();
        // Starting up ends on the second server; setting the status alone leaves the account at
        // the login server.
        if (row.atBos)
            rig.StartUp();
        else
            rig.SetStatus(Status::Online);
        rig.Receive(row.frame);
        EXPECT_EQ(rig.GetStatus(), Status::Offline);
        EXPECT_FALSE(rig.network.IsValidSocket(rig.network.Latest()));
        EXPECT_EQ(rig.Warnings(), row.warnings);
        EXPECT_EQ(g_ProtocolsManager->GetAccountSettingInt8(rig.account, u"Last server index"), row.retries ? 1 : 0);
    }
}

TEST(TukConnection, OnlyTheCurrentSocketIsHeard)
{
    AccountRig rig({CNamedField::Int8(u"Keep alive", 1), CNamedField::Int8(u"Last server index", 0)});
    rig.SetStatus(Status::Online);
    rig.SetStatus(Status::Offline);
    // Socket 1 was given up by going offline. Its failed connect would otherwise count as a cause
    // to reconnect and move the index.
    rig.network.Report(1, socket_events::kConnect, 111);
    EXPECT_EQ(g_ProtocolsManager->GetAccountSettingInt8(rig.account, u"Last server index"), 0);

    rig.SetStatus(Status::Online);
    rig.network.Report(1, socket_events::kClose, 0);
    // Socket 2 is the current one now. A hello on the old socket must not be answered, nor may its
    // close end the new login.
    rig.network.Deliver(1, server::Hello());
    EXPECT_EQ(rig.GetStatus(), Status::Connecting);
    EXPECT_THAT(rig.TakeSent(), IsEmpty());

    rig.Receive(server::Redirect());
    // The redirect opened socket 3, so this close is heard and the account goes offline.
    rig.network.Report(3, socket_events::kClose, 0);
    EXPECT_EQ(rig.GetStatus(), Status::Offline);
}

TEST(TukConnection, ReconnectsThroughTheLoginServersInTurnWithItsStatus)
{
    AccountRig rig({CNamedField::Int8(u"Keep alive", 1), CNamedField::Int8(u"Move servers", 1)});
    // A second account on the same settings, with a pause of 1 ms, so that the test need not wait
    // long for each reconnection.
    OscarAccount impatient(&g_ServicesManager, rig.account, rig.host.Events().Id(), 1ms);
    impatient.Post([&] { impatient.SetStatus(static_cast<int>(Status::Lunch)); });

    const auto& servers = LoginServers();
    // Sockets count from 1, so socket 1 gets server 0. The loop runs one past the number of
    // servers to see the choice wrap round to the first, and leaves that last socket open for the
    // login below.
    for (SocketHandle socket = 1;; ++socket) {
        ASSERT_TRUE(WaitUntil([&] { return !rig.network.AddressOf(socket).empty(); }));
        EXPECT_EQ(rig.network.AddressOf(socket), servers[(socket - 1) % servers.size()].ToUtf8() + ":5190");
        if (socket > servers.size())
            break;
        // Odd sockets fail while connecting and even ones by closing, so both causes are seen to
        // lead on to the next server.
        rig.network.Report(socket, socket % 2 ? socket_events::kConnect : socket_events::kClose, 111);
    }

    rig.Receive(server::Redirect());
    // Receive settles only the rig's host. This waits until the other account has handled the
    // redirect, since the next delivery must go to the new socket.
    ASSERT_TRUE(impatient.Query([] { return true; }));
    rig.Receive(Join({server::Hello(), server::List({})}));
    const auto sent = rig.TakeSent();
    // Ahead of it go the hello, the location info and three IcbmParams, which are places 0 to 4.
    EXPECT_EQ(sent.at(5).packet.data, SetStatusPacket(30, Status::Lunch).data);
}

// Where the server falls silent, and which server the line on standard error names.
TEST(TukLogin, ASilentServerIsLeftAtTheTimeLimitAndTheNextOneTriedLater)
{
    const Bytes keyReply = server::SnacFrame(AuthKeyReply, FromHex("0001 4B"));
    // Each row lists what the server still sends before it falls silent. The redirect is what
    // changes the name in the expected line.
    const struct {
        std::vector<Bytes> answers;
        std::string server;
    } cases[] = {
        {{}, "login server"},
        {{server::Hello()}, "login server"},
        {{server::Hello(), keyReply}, "login server"},
        {{server::Hello(), keyReply, server::Redirect()}, "BOS server"},
        {{server::Hello(), server::Redirect(), server::Hello(), server::RateInfo()}, "BOS server"},
    };
    AccountRig rig({CNamedField::Int8(u"Keep alive", 1), CNamedField::Int8(u"Move servers", 1)});
    TimedAccount own(rig);
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        g_ProtocolsManager->SetAccountSettingInt8(rig.account, u"Last server index", 0);
        testing::internal::CaptureStderr();
        own.SetStatus(Status::Online);
        for (const Bytes& answer : row.answers)
            own.Receive(answer);
        // Pull tells how many waiting calls it set off: exactly the one limit of this login.
        EXPECT_EQ(own.timeUp.Pull(), 1);
        // The end of the limit is only posted to the account, so this waits until it has been
        // handled.
        own.Run([] {});

        // The next attempt is due only after the pause of an hour, so the account is still
        // offline, though the index below has moved on.
        EXPECT_EQ(own.GetStatus(), Status::Offline);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Ryv: Tuk account 100: not logged in within 3600 s, so the "
                                                          "connection to the " +
                                                              row.server + " is closed\n");
        EXPECT_FALSE(rig.network.IsValidSocket(rig.network.Latest()));
        EXPECT_THAT(rig.Warnings(), IsEmpty());
        // Only a reconnection moves it.
        EXPECT_EQ(g_ProtocolsManager->GetAccountSettingInt8(rig.account, u"Last server index"), 1);
    }
}

TEST(TukLogin, TrafficDoesNotPutTheTimeLimitBack)
{
    // Set before the rig is made, so that the limit is in place when the account is created.
    const ScopedVariable limit("RYV_LOGIN_TIME_LIMIT_MS", "300");
    AccountRig rig;
    rig.StartUp();
    // A frame arrives on every round. If traffic restarted the limit, the account would never be
    // seen offline and the wait would fail.
    EXPECT_TRUE(WaitUntil([&] {
        rig.Receive(server::OwnStatus(0));
        return rig.GetStatus() == Status::Offline;
    }));
}

// The limit may end while the last step of the login is handled, and what that posts comes behind it.
TEST(TukLogin, ALoginThatEndsInTimeIsNotCut)
{
    AccountRig rig;
    TimedAccount own(rig);
    testing::internal::CaptureStderr();
    own.StartUp();
    // Both steps run in one task on the account's thread. The limit's end is posted behind this
    // task, while the list completes the login within it, so the end finds the account online.
    own.Run([&] {
        EXPECT_EQ(own.timeUp.Pull(), 1);
        // A report on the account's own thread is handled at once, ahead of what the limit's end has posted.
        rig.network.Deliver(rig.network.Latest(), server::List({}));
    });
    // Lets the posted end of the limit run before the status is checked.
    own.Run([] {});
    EXPECT_EQ(own.GetStatus(), Status::Online);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(TukLogin, NothingWaitsForTheLimitOnceTheSetUpHasRun)
{
    AccountRig rig;
    TimedAccount own(rig);
    own.StartUp();
    own.Receive(server::List({}));
    EXPECT_EQ(own.GetStatus(), Status::Online);
    // No call is waiting any more, so there is nothing to set off.
    EXPECT_EQ(own.timeUp.Pull(), 0);
}

// Its end comes as the user goes offline, and maybe back: nothing is written, no reconnection is started, and the new
// login goes on.
TEST(TukLogin, TheLimitOfAnEndedLoginDoesNothing)
{
    // In the second row a new login is already connecting when the old limit's end is handled, and
    // it must not be taken for the new one's.
    const struct {
        std::vector<Status> chosen;
        Status after;
    } cases[] = {
        {{Status::Offline}, Status::Offline},
        {{Status::Offline, Status::Online}, Status::Connecting},
    };
    AccountRig rig({CNamedField::Int8(u"Keep alive", 1)});
    TimedAccount own(rig);
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        g_ProtocolsManager->SetAccountSettingInt8(rig.account, u"Last server index", 0);
        testing::internal::CaptureStderr();
        own.SetStatus(Status::Online);
        // Pulling and choosing in one task puts the status changes ahead of the limit's end, which
        // waits in the queue.
        own.Run([&] {
            EXPECT_EQ(own.timeUp.Pull(), 1);
            for (const Status status : row.chosen)
                own.account.SetStatus(static_cast<int>(status));
        });
        own.Run([] {});
        EXPECT_EQ(own.GetStatus(), row.after);
        EXPECT_EQ(rig.network.IsValidSocket(rig.network.Latest()), row.after != Status::Offline);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(g_ProtocolsManager->GetAccountSettingInt8(rig.account, u"Last server index").value_or(0), 0);
        // The next row has to start a login of its own, so this one is ended first.
        own.SetStatus(Status::Offline);
    }
}

TEST(TukReconnectThread, StoppingEndsThePauseWithoutReconnecting)
{
    // Atomic because the callback would run on the reconnect thread.
    std::atomic<bool> reconnected = false;
    ReconnectThread thread(1h);
    thread.Start([&] { reconnected = true; });
    // The second start comes while the first pause of an hour is still running. Stop has to end
    // the wait without either callback being called.
    thread.Start([&] { reconnected = true; });
    thread.Stop();
    EXPECT_FALSE(reconnected);
}

TEST(TukAccount, KeepsItsPasswordProtectedEvenWhenItDoesNotOpen)
{
    AccountRig rig;
    rig.Restart();
    // The rig stored the bare digest; after the restart the setting must be protected and still
    // open to the same digest.
    Bytes stored = g_ProtocolsManager->GetAccountSettingData(rig.account, u"Account password").value();
    EXPECT_TRUE(platform::IsProtectedData(stored));
    EXPECT_EQ(AccountSettings(*g_ProtocolsManager, rig.account).LoadCredentials().passwordDigest, CMD5::Hash("secret"));

    // One changed bit is enough that the data no longer opens. The restart must then leave the
    // stored bytes untouched instead of protecting them again or clearing them.
    stored.back() ^= 1;
    const AccountId other = rig.host.AddAccount(kKind, {CNamedField(u"Account password", stored)});
    rig.Restart();
    EXPECT_EQ(g_ProtocolsManager->GetAccountSettingData(other, u"Account password"), stored);
}

TEST(TukAccount, PicturesAreHeldWhileAnyAccountExists)
{
    AccountRig rig;
    const int held = rig.host.resources.CountHeld();
    // A second account keeps the pictures held when the first is deleted; the count falls by 75
    // only when the last one goes.
    const AccountId second = rig.host.AddAccount(kKind);
    g_ProtocolsManager->DeleteAccount(rig.account);
    rig.host.Settle();
    EXPECT_EQ(rig.host.resources.CountHeld(), held);
    g_ProtocolsManager->DeleteAccount(second);
    // The count is read only after the work that the deletion posted has run.
    rig.host.Settle();
    EXPECT_EQ(rig.host.resources.CountHeld(), held - 75);

    // Every picture the plug-in names has to be present in the built program's folder.
    for (const std::u16string_view file : kImageFiles)
        EXPECT_TRUE(exists(BuiltProgramDir() / "Protos/Tuk" / platform::ToUtf8(file))) << platform::ToUtf8(file);
}

} // namespace
