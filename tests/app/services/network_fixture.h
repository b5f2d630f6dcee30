/*
 * Gives the network tests something to talk to and a client to do it with: a bare port, a server
 * that plays a fixed script on its own thread, one that runs as a separate process, and a service
 * with a single socket. The client's owner takes in bytes as soon as they are offered, while the
 * test waits for reports or for enough bytes, so the received text is shared under a lock. A
 * scripted server reads until its client closes, so the client has to go first.
 */
#pragma once

#include "app/services/network/network_service.h"
#include "tests/support/event_log.h"
#include "tests/support/peer.h"
#include "tests/support/test.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>

// A port on loopback. Until Listen is called, it refuses connections.
class LoopbackPort {
public:
    LoopbackPort()
    {
        // Port 0 lets the system choose a free one, which is read back below.
        sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(descriptor, reinterpret_cast<sockaddr*>(&address), size), 0);
        getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size);
        number = ntohs(address.sin_port);
    }
    ~LoopbackPort() { close(descriptor); }

    void Listen(int backlog = 8) const { listen(descriptor, backlog); }

    const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int number = 0;
};

// Takes one connection. For each step it reads as many bytes as it expects, and answers in one piece.
class ScriptedServer {
public:
    // Only the length of expected counts here; whether the bytes were right shows in what Heard
    // gives.
    struct Step {
        std::string expected;
        std::string answer;
    };
    enum class Then { HangUp, StaySilent };

    explicit ScriptedServer(std::vector<Step> steps, Then then = Then::HangUp)
    {
        m_port.Listen();
        m_heard = std::async(std::launch::async, [=, this] { return Serve(steps, then); });
    }
    // Ends an accept that is still waiting. Otherwise the future, whose destructor waits for the
    // task, would hang when no client ever came.
    ~ScriptedServer() { shutdown(m_port.descriptor, SHUT_RDWR); }

    int Port() const { return m_port.number; }
    // Everything that the client sent, once it has closed.
    std::string Heard() { return m_heard.get(); }

private:
    std::string Serve(const std::vector<Step>& steps, Then then) const
    {
        const int client = accept4(m_port.descriptor, nullptr, nullptr, SOCK_CLOEXEC);
        std::string heard;
        const auto read = [&](size_t count) {
            for (char byte = 0; count > 0 && recv(client, &byte, 1, 0) == 1; --count)
                heard += byte;
        };
        for (const auto& [expected, answer] : steps) {
            read(expected.size());
            send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        }
        // Closes one direction only: the client sees the end, and what it still sends is heard
        // below until it closes too.
        if (then == Then::HangUp)
            shutdown(client, SHUT_WR);
        read(SIZE_MAX);
        close(client);
        return heard;
    }

    LoopbackPort m_port;
    // Declared after the port and so destroyed first, which keeps the port open until the task has
    // ended. Its result can be fetched once only.
    std::future<std::string> m_heard;
};

// A server of network_peer.py.
class RealServer {
public:
    explicit RealServer(std::vector<std::string> arguments)
        : m_peer("network_peer.py", InFolder(std::move(arguments))), m_port(std::stoi(m_peer.ReadLine()))
    {
    }

    int Port() const { return m_port; }
    void Trust() const { setenv("SSL_CERT_FILE", (m_folder.Path() / "ca.crt").c_str(), true); }

private:
    std::vector<std::string> InFolder(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), m_folder.Path());
        return arguments;
    }

    TempFolder m_folder;
    // Needs the folder before it and is read for the port after it, so these three stay in this
    // order.
    Peer m_peer;
    int m_port;
};

// The service with one socket, and an owner that reads all that it is offered.
class Client {
public:
    explicit Client(platform::ConnectionManager& manager = platform::SystemConnectionManager(),
                    Services::NetworkTimeouts timeouts = {})
        : network(bus, manager, timeouts)
    {
        owner.On(socket_events::kReceive, [this](const Event& event) { return Take(event.Int2()); });
    }
    // The handler uses the lock and the text, which are destroyed before owner, so the listener
    // has to leave the bus first.
    ~Client() { bus.UnregisterListener(owner.Id()); }

    // Gives the code of "Connect".
    int Connect(const ConnectionParams& params)
    {
        EXPECT_EQ(network.Connect(socket, params), 0);
        return Await(socket_events::kConnect);
    }
    int Await(std::u16string_view report) { return owner.Next(report).value().Int2(); }
    int Send(std::string_view bytes) { return network.Send(socket, AsBytes(bytes)); }

    int Take(size_t count)
    {
        Bytes bytes(count);
        // A failed Recv gives a negative number, which then counts as no bytes.
        bytes.resize(std::max(0, network.Recv(socket, bytes)));
        const std::scoped_lock lock(m_lock);
        m_received += AsChars(bytes);
        return 0;
    }
    // All that has been received, once it is at least that much.
    std::string Received(size_t count)
    {
        EXPECT_TRUE(WaitUntil([&] {
            const std::scoped_lock lock(m_lock);
            return m_received.size() >= count;
        }));
        const std::scoped_lock lock(m_lock);
        return m_received;
    }

    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (const Event& event : owner.All(socket_events::kStateChanged))
            texts.push_back(event.Text2().ToUtf8());
        return texts;
    }

    Services::CServicesManager bus;
    Services::CNetworkService network;
    EventLog owner{bus};
    const SocketHandle socket = network.CreateSocket(owner.Id());

private:
    std::mutex m_lock;
    std::string m_received;
};

inline ConnectionParams To(int port, bool secure = false)
{
    return {.host = u"localhost", .port = port, .secure = secure};
}

// Bytes in which a loss, a repeat or a swap shows.
inline std::string Pattern(size_t size)
{
    std::string bytes(size, 0);
    // 251 is prime, so no usual block size is a multiple of it: byte 1024 is 20, not 0, and a
    // block lost or repeated shows.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}
