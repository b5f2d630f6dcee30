#include "app/services/network/socket_connection.h"

#include "app/services/network/routes.h"
#include "sdk/payloads.h"

#include <algorithm>

namespace Services {
namespace {

using platform::Socket;

constexpr size_t kBufferSize = 32 * 1024;
// Before bytes are offered again to an owner that took none of them.
constexpr std::chrono::milliseconds kUnreadPause{50};

} // namespace

CSocketConnection::CSocketConnection(CServicesManager& bus, SocketHandle handle, ListenerId owner,
                                     const NetworkTimeouts& timeouts)
    : m_bus(bus), m_handle(handle), m_owner(owner), m_timeouts(timeouts), m_socket(timeouts.sendStall)
{
}

int CSocketConnection::BeginConnecting()
{
    if (const int error = m_socket.CreationError())
        return error;
    State expected = State::Created;
    return m_state.compare_exchange_strong(expected, State::Connecting) ? 0 : kSocketError;
}

// "Connect" and "Close" are posted. They keep their place in the owner's queue all the same, and the bus would withdraw
// a waiting one from an owner that is busy for long, which would then never learn what became of its connection.
void CSocketConnection::Run(ConnectionParams params, platform::ConnectionManager& manager)
{
    const auto tell = [this](const CRyvString& text) {
        Report(socket_events::kStateChanged, MakeString(text), Delivery::Wait);
    };
    ConnectionAttempt attempt{m_socket, std::move(params), tell};
    DataLink link(manager, m_timeouts);

    int result = link.BringUpNetwork(attempt, m_stop.get_token());
    if (result == 0)
        result = ConnectToDestination(attempt);
    if (result != 0) {
        m_state = State::Ended;
        m_socket.Close();
        Report(socket_events::kConnect, MakeInt(result), Delivery::Post);
        return;
    }

    m_state = State::Connected;
    Report(socket_events::kConnect, MakeInt(0), Delivery::Post);
    const int code = PollConnection(link);
    m_state = code == 0 && !m_socket.IsClosed() ? State::ClosedByPeer : State::Ended;
    m_socket.Close();
    Report(socket_events::kClose, MakeInt(code), Delivery::Post);
}

int CSocketConnection::PollConnection(DataLink& link)
{
    m_buffer.resize(kBufferSize);
    while (!m_socket.IsClosed()) {
        bool linkChanged = false;
        if (const size_t unread = CountUnread()) {
            const int answer = Report(socket_events::kReceive, MakeInt(unread), Delivery::Wait);
            if (CountUnread() != unread)
                continue;
            // Nobody will ever take them from an owner that has left the bus.
            if (answer == kUnknownId)
                return 0;
            linkChanged = m_socket.Pause(kUnreadPause) == Socket::PauseEnd::Woken;
        } else {
            const Socket::Received received = m_socket.ReceiveUnlessWoken(m_buffer);
            if (received.size == 0 && !received.woken)
                return m_socket.IsClosed() ? 0 : received.error;
            linkChanged = received.woken;
            const std::scoped_lock lock(m_lock);
            m_unread = ByteSpan(m_buffer).first(received.size);
        }
        if (const int loss = linkChanged ? link.CheckLoss() : 0)
            return loss;
    }
    return 0;
}

int CSocketConnection::Send(ByteSpan data)
{
    // Until then the bytes would go to the proxy, or out in the clear.
    const int error = m_state == State::Connected ? m_socket.Send(data) : Socket::kNotConnected;
    // Another thread may hold a lock that the owner's handler needs, so it does not wait for that handler.
    const bool atOnce = error != 0 && m_bus.IsListenerThread(m_owner);
    Report(socket_events::kWrite, MakeInt(error), atOnce ? Delivery::Wait : Delivery::Post);
    return error == 0 ? static_cast<int>(data.size()) : kSocketError;
}

int CSocketConnection::Recv(std::span<uint8_t> buffer)
{
    const std::scoped_lock lock(m_lock);
    if (m_unread.empty() || m_socket.IsClosed())
        return m_state == State::ClosedByPeer ? 0 : kSocketError;
    const size_t size = std::min(buffer.size(), m_unread.size());
    std::ranges::copy(m_unread.first(size), buffer.begin());
    m_unread = m_unread.subspan(size);
    return static_cast<int>(size);
}

// It does not wait for the thread, which may itself be waiting for the caller to handle a report.
void CSocketConnection::Close()
{
    m_stop.request_stop();
    m_socket.Close();
}

size_t CSocketConnection::CountUnread()
{
    const std::scoped_lock lock(m_lock);
    return m_unread.size();
}

int CSocketConnection::Report(std::u16string_view name, Payload d2, Delivery delivery)
{
    return m_bus.SendToListener(m_owner, INetworkService::kGuid, name, MakeInt(m_handle), std::move(d2), delivery);
}

} // namespace Services
