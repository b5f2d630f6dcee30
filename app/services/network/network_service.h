#pragma once

#include "app/services/network/socket_connection.h"
#include "common/thread.h"
#include "common/tree_map.h"

#include <list>
#include <memory>
#include <mutex>

namespace Services {

// The network service. A socket is shared by the table, its thread and whoever is sending on it, and is freed by the
// last of them. The lock guards the table, the threads and the default parameters; it is never held during a wait.
class CNetworkService final : public INetworkService {
public:
    explicit CNetworkService(CServicesManager& bus,
                             platform::ConnectionManager& connectionManager = platform::SystemConnectionManager(),
                             NetworkTimeouts timeouts = {});
    ~CNetworkService();

    // Stores the proxy settings, destroys every socket and waits for the threads. No socket is given out afterwards.
    void Shutdown();

    SocketHandle CreateSocket(ListenerId owner) override;
    bool IsValidSocket(SocketHandle socket) override;
    int DestroySocket(SocketHandle socket) override;
    int Connect(SocketHandle socket, const ConnectionParams& params) override;
    int Send(SocketHandle socket, ByteSpan data) override;
    int Recv(SocketHandle socket, std::span<uint8_t> buffer) override;
    void Close(SocketHandle socket) override;
    ConnectionParams GetDefaultParams() override;
    void SetDefaultParams(const ConnectionParams& params) override;

private:
    using Connection = std::shared_ptr<CSocketConnection>;

    Connection Find(SocketHandle socket);

    CServicesManager& m_bus;
    platform::ConnectionManager& m_connectionManager;
    const NetworkTimeouts m_timeouts;
    ServiceId m_serviceId = 0;

    std::mutex m_lock;
    CTreeMap<SocketHandle, Connection> m_sockets;
    SocketHandle m_nextSocket = 1;
    std::list<CRyvThread> m_threads;
    ConnectionParams m_defaults;
    bool m_shutDown = false;
};

} // namespace Services
