#pragma once

#include "app/services/network/data_link.h"
#include "app/services/services_manager.h"

#include <atomic>
#include <mutex>

namespace Services {

// One socket of the network service. Its thread runs Run, which brings the connection up and then reads it; any
// thread may call the rest. The lock guards the bytes that have been read and not yet taken.
class CSocketConnection {
public:
    CSocketConnection(CServicesManager& bus, SocketHandle handle, ListenerId owner, const NetworkTimeouts& timeouts);

    // 0 when Run may be started, which it may once.
    int BeginConnecting();
    void Run(ConnectionParams params, platform::ConnectionManager& manager);

    int Send(ByteSpan data);
    int Recv(std::span<uint8_t> buffer);
    void Close();

private:
    enum class State { Created, Connecting, Connected, ClosedByPeer, Ended };

    // Gives the code for "Close".
    int PollConnection(DataLink& link);
    size_t CountUnread();
    int Report(std::u16string_view name, Payload d2, Delivery delivery);

    CServicesManager& m_bus;
    const SocketHandle m_handle;
    const ListenerId m_owner;
    const NetworkTimeouts m_timeouts;

    platform::Socket m_socket;
    std::stop_source m_stop;
    std::atomic<State> m_state = State::Created;

    // The thread fills the buffer only while nothing in it is unread.
    Bytes m_buffer;
    std::mutex m_lock;
    ByteSpan m_unread;
};

} // namespace Services
