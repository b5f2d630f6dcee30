/*
 * Checks how a socket gets its link from a device's connection manager before it connects, with a
 * fake manager that hands out a prepared row of states. The service asks for a connection, is told
 * through a callback that a state is there, and reads it; the tests then compare the reported
 * texts, the destination asked for and how the link was given back. What the fake has noted is
 * read only after the client has been shut down or destroyed.
 */
#include "tests/app/services/network_fixture.h"

#include <gmock/gmock.h>

#include <deque>

using namespace platform;
using testing::ElementsAre;

namespace {

using State = DataConnection::State;

constexpr State kUp{0, ConnectionStatus::Connected};

// A phone's connection manager, whose link goes through the states that it is given.
class FakeManager final : public ConnectionManager {
public:
    explicit FakeManager(std::deque<State> states) : m_states(std::move(states)) {}

    void Become(State state)
    {
        // The callback runs with the lock held, here and in the methods below, so it may only note
        // the change: reading the state from inside it would lock the same mutex twice.
        const std::scoped_lock lock(m_lock);
        m_states.push_back(state);
        // Each state is announced once; one that has to wait is announced when the one before it has been read.
        if (m_states.size() == 1)
            m_changed();
    }

    bool WaitUntilReady(std::chrono::milliseconds, std::stop_token) override { return ready; }
    std::vector<Destination> EnumDestinations() override { return {{1, u"Home"}, {2, u"Work"}}; }
    std::optional<DestinationId> MapUrl(const std::u16string& url) override
    {
        return url == u"http://localhost" ? std::optional(3) : std::nullopt;
    }
    Request EstablishConnection(DestinationId id, std::function<void()> stateChanged) override
    {
        const std::scoped_lock lock(m_lock);
        destination = id;
        m_changed = std::move(stateChanged);
        if (!m_states.empty())
            m_changed();
        return {requestResult, requestResult < 0 ? nullptr : std::make_unique<Link>(*this)};
    }

    bool ready = true;
    int32_t requestResult = 0;
    std::optional<DeviceProxy> proxy;
    // These are read once the socket's thread has ended.
    DestinationId destination = 0;
    std::vector<bool> releases;

private:
    struct Link final : DataConnection {
        explicit Link(FakeManager& owner) : manager(owner) {}

        State QueryState() override
        {
            const std::scoped_lock lock(manager.m_lock);
            // There must be a state to read, so the link is asked once for each announcement. Of
            // two prepared states the first is announced on connecting and the second here, once
            // the first has been taken out.
            const State state = manager.m_states.front();
            manager.m_states.pop_front();
            if (!manager.m_states.empty())
                manager.m_changed();
            return state;
        }
        std::optional<DeviceProxy> QueryProxy() override { return manager.proxy; }
        void Release(bool cached) override { manager.releases.push_back(cached); }

        FakeManager& manager;
    };

    std::mutex m_lock;
    std::deque<State> m_states;
    std::function<void()> m_changed;
};

TEST(DataLink, TellsWhyItDidNotComeUp)
{
    const int32_t failure = static_cast<int32_t>(0x80004005);
    const struct {
        std::deque<State> states;
        std::string text;
        int32_t requestResult = 0;
        const char16_t* host = u"localhost";
    } cases[] = {
        {{{0, ConnectionStatus::WaitingForPath}, {0, ConnectionStatus::NoPath}},
         "Network error: No path could be found to destination"},
        {{{0, ConnectionStatus{0x3F}}}, "Network error:  0x3f"},
        {{{failure}}, "Network error can't determine connection status 0x80004005"},
        {{{0, ConnectionStatus::WaitingForPhone}}, "Network error: timeout expired "},
        {{}, "Network error: connection request error 0x80004005", failure},
        {{}, "Network error: can't find network", 0, u"elsewhere"},
    };
    for (const auto& [states, text, requestResult, host] : cases) {
        FakeManager manager(states);
        manager.requestResult = requestResult;
        // WaitingForPhone is followed by no other state and so runs into the limit of 20 ms. For
        // the host "elsewhere" there is no destination, and nothing is requested.
        Client client(manager, {.linkStep = 20ms});
        EXPECT_EQ(client.Connect({.host = host}), -1);
        EXPECT_THAT(client.Texts(), ElementsAre("Connect to network", text));
        client.network.Shutdown();
        // A link is given back once, uncached, in the cases that had states; the others never got
        // one.
        EXPECT_EQ(manager.releases, std::vector<bool>(states.empty() ? 0 : 1, false)) << text;
    }
}

TEST(DataLink, AManagerThatIsNotReadyOrAClosedSocketEndsTheWait)
{
    FakeManager manager({});
    Client waiting(manager);
    waiting.network.Connect(waiting.socket, To(1));
    waiting.network.Close(waiting.socket);
    EXPECT_EQ(waiting.Await(socket_events::kConnect), -1);
    EXPECT_EQ(waiting.Texts().back(), "Network error: user aborted connection");

    manager.ready = false;
    EXPECT_EQ(Client(manager).Connect(To(1)), 258);
}

TEST(DataLink, IsChosenByNameOrElseByTheFirstRemoteHop)
{
    const LoopbackPort closed;
    const struct {
        CRyvString network, host, proxy;
        ConnectionManager::DestinationId expected;
    } cases[] = {
        {u"Work", u"elsewhere", u"127.0.0.1", 2},
        {u"Unknown", u"localhost", u"127.0.0.1", 3},
        {u"", u"localhost", u"127.0.0.2", 0},
    };
    for (const auto& [network, host, proxy, expected] : cases) {
        FakeManager manager({kUp});
        Client(manager).Connect({network, host, 1, ProxyType::Http, proxy, closed.number});
        EXPECT_EQ(manager.destination, expected);
    }
}

TEST(DataLink, LendsTheDevicesProxyAndTakesTheSocketDownWithIt)
{
    using namespace std::string_literals;
    const std::string request = "\4\1\0\7\x7F\0\0\1joe\0"s;
    ScriptedServer proxy({{request, "\0\x5A......"s}}, ScriptedServer::Then::StaySilent);
    FakeManager manager({kUp});
    const CRyvString server = CRyvString(u"127.0.0.1:") + CRyvString(proxy.Port());
    manager.proxy = {DeviceProxy::Kind::Socks4, std::u16string(server), u"joe"};

    Client client(manager);
    ASSERT_EQ(client.Connect(To(7)), 0);
    EXPECT_EQ(client.Texts().at(1), "Connect to network");
    manager.Become({0, ConnectionStatus::Suspended});
    manager.Become({0, ConnectionStatus::Disconnected});
    EXPECT_EQ(client.Await(socket_events::kClose), 0x20);
    EXPECT_EQ(proxy.Heard(), request);
    client.network.Shutdown();
    // A link that had come up is released as cached, unlike one that failed.
    EXPECT_THAT(manager.releases, ElementsAre(true));
}

} // namespace
