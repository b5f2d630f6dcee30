/*
 * Drives a CNetworkService over real loopback connections and checks what its calls return and
 * which events reach the socket's owner. A Client brings a bus, an owner that logs its events, and
 * one socket; its Connect gives the code with which the attempt ended, and Await the code of an
 * event. Handlers set with On run while an event is being reported, which lets a test call the
 * network from inside its own report. The peers are scripted servers, real ones, and ports that
 * merely listen or refuse.
 */
#include "tests/app/services/network_fixture.h"

#include <gmock/gmock.h>

using namespace Services;
using namespace socket_events;
using testing::ElementsAre;

namespace {

using Step = ScriptedServer::Step;
using Then = ScriptedServer::Then;

TEST(Socket, ReportsItsWholeLifeInOrder)
{
    ScriptedServer server({Step{"hello", "0123456789"}});
    Client client;
    ASSERT_EQ(client.Connect(To(server.Port())), 0);
    EXPECT_THAT(client.Texts(), ElementsAre("Connect to network", "Address translation", "Connect to localhost"));

    EXPECT_EQ(client.Send("hello"), 5);
    EXPECT_EQ(client.Await(kWrite), 0);
    EXPECT_EQ(client.Await(kReceive), 10);
    EXPECT_EQ(client.Await(kClose), 0);
    EXPECT_EQ(client.Received(10), "0123456789");

    // Past the end Recv gives 0 rather than an error, while Send fails.
    uint8_t byte[1];
    EXPECT_EQ(client.network.Recv(client.socket, byte), 0);
    EXPECT_EQ(client.Send("late"), kSocketError);
    EXPECT_EQ(server.Heard(), "hello");

    // A destroyed id stays unknown and the next socket gets a different one, so a late call with
    // the old id cannot reach another connection.
    EXPECT_EQ(client.network.DestroySocket(client.socket), 0);
    EXPECT_EQ(client.network.DestroySocket(client.socket), kUnknownId);
    EXPECT_NE(client.network.CreateSocket(client.owner.Id()), client.socket);
    EXPECT_EQ(client.Send("stale"), kUnknownId);
}

TEST(Socket, AFailedAttemptEndsWithATextAndACode)
{
    // Adding 65536 leaves the low 16 bits of the port unchanged, so that case would end in
    // ECONNREFUSED if the number were cut down instead of rejected.
    const LoopbackPort closed;
    const struct {
        ConnectionParams params;
        int code;
        std::string text;
    } cases[] = {
        {To(closed.number), ECONNREFUSED, "Can't connect to localhost"},
        {{.host = u"", .port = 1}, -2, "Address translation error: -2"},
        {To(closed.number + 65536), -1, "Address translation error: -1"},
        {{.host = u"localhost", .proxyType = ProxyType{7}}, -1, "Connect to network"},
    };
    for (const auto& [params, code, text] : cases) {
        Client client;
        EXPECT_EQ(client.Connect(params), code) << text;
        EXPECT_EQ(client.Texts().back(), text);
        // Would bring out a kClose that was still owed. There is none: a failed attempt is over
        // with its kConnect.
        client.network.Shutdown();
        EXPECT_TRUE(client.owner.All(kClose).empty());
    }
}

TEST(Socket, AFailedSendWaitsForTheOwnerOnlyOnTheOwnersThread)
{
    Client client;
    std::mutex accountLock;
    int writes = 0;
    client.owner.On(kWrite, [&](const Event&) {
        const std::scoped_lock lock(accountLock);
        return ++writes;
    });
    {
        // The kWrite handler needs this lock, so a Send that waited here for the handler would sit
        // until the time limit.
        const std::scoped_lock lock(accountLock);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(client.Send("x"), kSocketError);
        EXPECT_LT(std::chrono::steady_clock::now() - start, kAnswerTimeout);
    }
    EXPECT_EQ(client.Await(kWrite), ENOTCONN);

    // On the owner's own thread the report is handled before Send returns. The first kWrite made
    // writes 1, so 2 comes back here; a report left for later would give 1.
    client.owner.On(u"Send", [&](const Event&) { return client.Send("x") == kSocketError ? writes : 0; });
    EXPECT_EQ(client.bus.SendToListener(client.owner.Id(), kBusGuid, u"Send", nullptr, nullptr, Delivery::Wait), 2);
}

TEST(Socket, GivesUpOnAPeerThatTakesNothing)
{
    const LoopbackPort deaf;
    // The system completes connections to a listening port though nobody accepts them, so Connect
    // succeeds.
    deaf.Listen();
    Client client(platform::SystemConnectionManager(), {.sendStall = 50ms});
    ASSERT_EQ(client.Connect(To(deaf.number)), 0);
    // 64 << 20 is 64 MiB, more than the buffers on the way take, so Send gets stuck until the 50
    // ms stall limit ends it.
    EXPECT_EQ(client.Send(std::string(64 << 20, 'x')), kSocketError);
    EXPECT_EQ(client.Await(kWrite), ETIMEDOUT);
    EXPECT_TRUE(client.owner.Next(kClose));
}

TEST(Socket, CloseEndsEveryPhase)
{
    // Nobody accepts here: the first connection is left in silence, and the next ones wait for room in the backlog.
    const auto closeDuring = [](const std::string& text, auto paramsFor, bool backlogFull) {
        SCOPED_TRACE(text);
        const LoopbackPort silent;
        silent.Listen(0);
        Client first, client;
        if (backlogFull) {
            ASSERT_EQ(first.Connect(To(silent.number)), 0);
        }
        // Called on the network itself, since client.Connect waits for an outcome that only the
        // Close below brings.
        client.network.Connect(client.socket, paramsFor(silent.number));
        // Close has to hit the intended phase, so the test first waits for that phase's text.
        ASSERT_TRUE(client.owner.Next(kStateChanged, [&](const Event& e) { return e.Text2().ToUtf8() == text; }));
        client.network.Close(client.socket);
        EXPECT_NE(client.Await(kConnect), 0);
    };
    // The silent port plays the proxy, so the attempt hangs waiting for the proxy's answer.
    const auto throughProxy = [](int port) {
        return ConnectionParams{
            .host = u"a", .proxyType = ProxyType::Http, .proxyHost = u"localhost", .proxyPort = port};
    };
    closeDuring(
        "Connect to localhost", [](int port) { return To(port); }, true);
    closeDuring("Init proxy server", throughProxy, false);
    closeDuring(
        "Init secure connection", [](int port) { return To(port, true); }, false);
}

TEST(Socket, CanBeDestroyedInsideItsOwnReport)
{
    ScriptedServer server({Step{"", "unread"}}, Then::StaySilent);
    Client client;
    // The handler destroys the socket without reading. The owner still gets its kClose, and the
    // unread bytes bring no second kReceive.
    client.owner.On(kReceive, [&](const Event&) { return client.network.DestroySocket(client.socket); });
    ASSERT_EQ(client.Connect(To(server.Port())), 0);
    EXPECT_EQ(client.Await(kClose), 0);
    EXPECT_EQ(client.owner.All(kReceive).size(), 1u);
    EXPECT_EQ(server.Heard(), "");
}

TEST(Socket, AnOwnerThatIsBusyForLongStillLearnsOfTheEnd)
{
    ScriptedServer server({Step{"bye", ""}});
    CServicesManager bus(10ms);
    EventLog owner(bus);
    CNetworkService network(bus);
    // The network is shut down before the kConnect handler returns, so kClose falls due while the
    // owner is busy and must not get lost. The id comes from the event, as the call below does not
    // store it.
    owner.On(kConnect, [&](const Event& event) {
        network.Send(event.Int1(), AsBytes("bye"));
        server.Heard();
        network.Shutdown();
        return 0;
    });
    network.Connect(network.CreateSocket(owner.Id()), To(server.Port()));
    EXPECT_TRUE(owner.Next(kClose));
}

TEST(Socket, ThreadsSendWholePacketsWhileAnotherReads)
{
    constexpr int kSenders = 4, kPackets = 12;
    constexpr size_t kPacketSize = 100'000;
    for (const bool secure : {false, true}) {
        const RealServer echo(secure ? std::vector<std::string>{"tls-echo", "DNS:localhost"}
                                     : std::vector<std::string>{"echo"});
        echo.Trust();
        Client client;
        ASSERT_EQ(client.Connect(To(echo.Port(), secure)), 0);
        std::vector<std::jthread> senders;
        for (char letter = 'a'; letter < 'a' + kSenders; ++letter) {
            // Each thread owns its packet, filled with one letter.
            senders.emplace_back([&client, packet = std::string(kPacketSize, letter)] {
                for (int i = 0; i < kPackets; ++i)
                    EXPECT_EQ(client.Send(packet), std::ssize(packet));
            });
        }

        // 4 * 12 * 100,000 = 4,800,000 bytes. The packets may come back in any order, but each
        // stretch of 100,000 must be a single letter; a packet broken into by another would mix
        // two.
        const std::string echoed = client.Received(kSenders * kPackets * kPacketSize);
        for (size_t at = 0; at < echoed.size(); at += kPacketSize)
            ASSERT_TRUE(echoed.substr(at, kPacketSize) == std::string(kPacketSize, echoed[at])) << at;
    }
}

// The sanitizers are the judges of this one.
TEST(Socket, IsClosedAndShutDownInTheMiddleOfTraffic)
{
    const RealServer echo({"tls-echo", "DNS:localhost"});
    echo.Trust();
    for (int round = 0; round < 10; ++round) {
        Client client;
        ASSERT_EQ(client.Connect(To(echo.Port(), true)), 0);
        // Ends when Send fails, which DestroySocket or Shutdown brings about; otherwise the
        // threads could not be joined.
        const auto flood = [&client, packet = Pattern(20'000)] {
            while (client.Send(packet) > 0) {
            }
        };
        // Declared after client, so they are joined before it is destroyed.
        const std::jthread first(flood), second(flood);
        client.Received(50'000);
        if (round % 2 == 0)
            client.network.DestroySocket(client.socket);
        else
            client.network.Shutdown();
        EXPECT_EQ(client.Await(kClose), 0);
    }
}

TEST(SecureSocket, ABurstFollowedBySilenceArrivesWholeHoweverItIsRead)
{
    const RealServer server({"tls-burst", "IP:127.0.0.1"});
    server.Trust();
    // Decrypted bytes can wait inside the TLS library when the system has nothing more to
    // announce. Bites of 1000 leave such a rest again and again, at least 66 of them for 65,536
    // bytes, and it must be reported without new data from the server.
    for (const size_t bite : {size_t(1000), SIZE_MAX}) {
        Client client;
        client.owner.On(kReceive,
                        [&](const Event& event) { return client.Take(std::min<size_t>(bite, event.Int2())); });
        ASSERT_EQ(client.Connect({.host = u"127.0.0.1", .port = server.Port(), .secure = true}), 0);
        EXPECT_TRUE(client.Received(64 * 1024) == Pattern(64 * 1024));
        EXPECT_TRUE(client.owner.All(kClose).empty());

        client.Send("that will do");
        EXPECT_TRUE(client.owner.Next(kClose));
    }
}

TEST(SecureSocket, NothingIsSentWithoutTheRightCertificate)
{
    const RealServer right({"tls-echo", "DNS:localhost"});
    const RealServer misnamed({"tls-echo", "DNS:elsewhere.invalid"});
    const struct {
        const char* why;
        const RealServer &server, &trusted;
        const char16_t* host;
    } cases[] = {
        {"another authority", right, misnamed, u"localhost"},
        {"another name", misnamed, misnamed, u"localhost"},
        {"an address that it does not name", right, right, u"127.0.0.1"},
    };
    for (const auto& [why, server, trusted, host] : cases) {
        SCOPED_TRACE(why);
        trusted.Trust();
        Client client;
        // Tries to send at each reported step, before the certificate has been accepted.
        client.owner.On(kStateChanged, [&](const Event&) {
            EXPECT_EQ(client.Send("password"), kSocketError);
            return 0;
        });
        EXPECT_EQ(client.Connect({.host = host, .port = server.Port(), .secure = true}), -1);
        EXPECT_EQ(client.Texts().back(), "Secure connection error");
        EXPECT_EQ(client.Send("password"), kSocketError);
    }
}

} // namespace
