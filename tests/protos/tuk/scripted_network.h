#pragma once

#include "sdk/network_service.h"

#include <map>
#include <mutex>

namespace testing_support {

// Stands in for the network service, so that a test decides what every socket reports, and when.
class ScriptedNetwork final : public Services::INetworkService {
public:
    ScriptedNetwork() { Register(); }
    // It must be on the bus before the real one.
    void Register();

    SocketHandle CreateSocket(Services::ListenerId owner) override;
    bool IsValidSocket(SocketHandle socket) override;
    int DestroySocket(SocketHandle socket) override;
    int Connect(SocketHandle socket, const ConnectionParams& params) override;
    int Send(SocketHandle socket, ByteSpan data) override;
    int Recv(SocketHandle socket, std::span<uint8_t> buffer) override;
    void Close(SocketHandle) override {}
    ConnectionParams GetDefaultParams() override { return {}; }
    void SetDefaultParams(const ConnectionParams&) override {}

    // Sockets count from 1.
    SocketHandle Latest();
    // "host:port"; empty until it connects.
    std::string AddressOf(SocketHandle socket);
    // These return when the owner has handled the report.
    void Report(SocketHandle socket, std::u16string_view name, int value);
    void Deliver(SocketHandle socket, ByteSpan bytes);
    // What has been written to open sockets since the last call.
    Bytes TakeSent();

private:
    struct Socket {
        Services::ListenerId owner = 0;
        std::string address;
        Bytes unread;
        bool destroyed = false;
    };

    std::mutex m_lock;
    std::map<SocketHandle, Socket> m_sockets;
    SocketHandle m_latest = kNoSocket;
    Bytes m_sent;
};

} // namespace testing_support
