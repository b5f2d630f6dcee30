/*
 * Times 1,000 round trips of a 64-byte packet over loopback TCP, once with bare blocking sockets
 * and once through the network service, and sets 5 as the most that the second may cost over the
 * first. Both talk to the same kind of echo server, which answers one connection from its own
 * thread, so the client end is what differs. In the service's case the account's handlers drive
 * the exchange while the benchmark's thread waits for an event.
 */
#include "app/services/network/network_service.h"
#include "bench/support/ratio.h"
#include "sdk/protocol_account.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

using namespace Services;

namespace {

constexpr size_t kPacketSize = 64;
constexpr int kRoundTrips = 1000;

// Turns off Nagle's algorithm, which may hold a small packet back until the one before it is
// acknowledged; the benchmark would then time that wait.
void SendAtOnce(int socket)
{
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// For one connection.
class EchoServer {
public:
    EchoServer()
    {
        socklen_t size = sizeof m_address;
        // Port 0 lets the system pick a free port, and getsockname writes the choice into
        // m_address, where Port() and BareEcho's connect find it.
        bind(m_listener, Address(), size);
        getsockname(m_listener, Address(), &size);
        listen(m_listener, 1);
        m_thread = std::jthread([this] { Serve(); });
    }

    sockaddr* Address() { return reinterpret_cast<sockaddr*>(&m_address); }
    int Port() const { return ntohs(m_address.sin_port); }

private:
    void Serve() const
    {
        const int client = accept(m_listener, nullptr, nullptr);
        SendAtOnce(client);
        char packet[kPacketSize];
        // TCP may split a packet, so whatever has arrived goes back at once. The loop ends at 0,
        // when the client has closed, or at an error.
        for (ssize_t size; (size = recv(client, packet, sizeof packet, 0)) > 0;)
            send(client, packet, size, MSG_NOSIGNAL);
        close(client);
        close(m_listener);
    }

    const int m_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in m_address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
    // Declared last, so it is destroyed first: its destructor joins Serve while the listener still
    // exists. That join returns only once a client has connected and its connection has ended.
    std::jthread m_thread;
};

void BareEcho(benchmark::State& state)
{
    EchoServer server;
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    if (connect(client, server.Address(), sizeof(sockaddr_in)) != 0)
        std::abort();
    SendAtOnce(client);
    char packet[kPacketSize] = {};
    for (auto _ : state) {
        for (int i = 0; i < kRoundTrips; ++i) {
            send(client, packet, sizeof packet, 0);
            recv(client, packet, sizeof packet, MSG_WAITALL);
        }
    }
    close(client);
}
BENCHMARK(BareEcho)->UseRealTime();

// Answers each packet from its handler, as a plug-in does.
class Pinger final : public ProtocolAccount {
public:
    Pinger(IServicesManager& bus, INetworkService& network, int port) : ProtocolAccount(&bus, 0, 0), m_network(network)
    {
        m_network.Connect(m_socket, {.host = u"127.0.0.1", .port = port});
        m_done.Wait();
    }
    ~Pinger() override { StopListening(); }

    void Run(int roundTrips)
    {
        // Set before the first Send, because the echo's handler counts it down. Of 1,000 trips
        // this method sends the first and OnReceive the other 999; the last echo brings the count
        // to 0 and sets the event.
        m_left = roundTrips;
        m_network.Send(m_socket, m_packet);
        m_done.Wait();
    }

private:
    int OnConnect(SocketHandle, int) override
    {
        m_done.Set();
        return 0;
    }
    int OnReceive(SocketHandle, int) override
    {
        m_network.Recv(m_socket, m_packet);
        if (--m_left > 0)
            m_network.Send(m_socket, m_packet);
        else
            m_done.Set();
        return 0;
    }

    INetworkService& m_network;
    // Its initializer uses m_network, so it must stay declared after it.
    const SocketHandle m_socket = m_network.CreateSocket(GetListenerId());
    std::array<uint8_t, kPacketSize> m_packet{};
    std::atomic<int> m_left = 0;
    CRyvEvent m_done;
};

void ServiceEcho(benchmark::State& state)
{
    const EchoServer server;
    CServicesManager bus;
    CNetworkService network(bus);
    Pinger pinger(bus, network, server.Port());
    for (auto _ : state)
        pinger.Run(kRoundTrips);
}
BENCHMARK(ServiceEcho)->UseRealTime();

const bench::Ratio kEcho("Network: an echo through the service / bare sockets", "ServiceEcho", "BareEcho", 5);

} // namespace
