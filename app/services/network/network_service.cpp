/*
 * Gives out socket handles and runs each connection attempt on a thread of its own. m_lock guards
 * the sockets, the threads, the default parameters and the shutdown flag. Send, Recv and Close
 * take a shared pointer from Find and work on it without that lock, so a slow peer does not block
 * the other sockets.
 */
#include "app/services/network/network_service.h"

#include "app/services/network/proxy_settings.h"

#include <new>
#include <utility>

namespace Services {
namespace {

constexpr int kCannotStartThread = static_cast<int>(0x80004005);

} // namespace

CNetworkService::CNetworkService(CServicesManager& bus, platform::ConnectionManager& connectionManager,
                                 NetworkTimeouts timeouts)
    : m_bus(bus), m_connectionManager(connectionManager), m_timeouts(timeouts)
{
    // Loaded before the registration, so whoever finds the service on the bus gets the stored
    // defaults.
    if (auto* settings = m_bus.GetService<ISettingsService>())
        m_defaults = LoadProxySettings(*settings);
    m_serviceId = m_bus.RegisterService<INetworkService>(this);
}

CNetworkService::~CNetworkService()
{
    Shutdown();
    m_bus.UnregisterService(m_serviceId);
}

void CNetworkService::Shutdown()
{
    std::unique_lock lock(m_lock);
    if (std::exchange(m_shutDown, true))
        return;
    // Emptying the map also bars new threads: a later Connect finds no socket, and CreateSocket
    // refuses.
    const auto sockets = std::exchange(m_sockets, {});
    auto threads = std::exchange(m_threads, {});
    // GetDefaultParams below takes the same lock, and the waiting should not hold it.
    lock.unlock();

    if (auto* settings = m_bus.GetService<ISettingsService>())
        SaveProxySettings(*settings, GetDefaultParams());
    // All connections are closed before the first wait, so that no thread is waited for while its
    // connection is still open.
    for (const auto& [handle, connection] : sockets)
        connection->Close();
    for (CRyvThread& thread : threads)
        thread.WaitTermination();
}

SocketHandle CNetworkService::CreateSocket(ListenerId owner)
{
    const std::scoped_lock lock(m_lock);
    if (m_shutDown)
        return kNoSocket;
    m_sockets.Insert(m_nextSocket, std::make_shared<CSocketConnection>(m_bus, m_nextSocket, owner, m_timeouts));
    return m_nextSocket++;
}

bool CNetworkService::IsValidSocket(SocketHandle socket)
{
    return Find(socket) != nullptr;
}

int CNetworkService::DestroySocket(SocketHandle socket)
{
    Close(socket);
    const std::scoped_lock lock(m_lock);
    // The connection object lives on while its thread or a running call still holds it.
    return m_sockets.Erase(socket) ? 0 : kUnknownId;
}

int CNetworkService::Connect(SocketHandle socket, const ConnectionParams& params)
{
    // Held to the end, so that Shutdown either finds the new thread in the list or has already
    // removed the socket.
    const std::scoped_lock lock(m_lock);
    const Connection* found = m_sockets.Find(socket);
    if (!found)
        return kUnknownId;
    if (const int error = (*found)->BeginConnecting())
        return error;

    // Drops the threads that have ended, without waiting for the others; otherwise the list would
    // grow with each connection.
    m_threads.remove_if([](CRyvThread& thread) { return thread.WaitTermination(std::chrono::milliseconds(0)); });
    // The parameters and the shared pointer are copied, as the caller may return and the socket
    // may be destroyed while the thread runs.
    auto run = [connection = *found, params, &manager = m_connectionManager] { connection->Run(params, manager); };
    try {
        m_threads.emplace_back(u"Socket", std::move(run)).Resume();
    } catch (const std::bad_alloc&) {
        m_threads.pop_back();
        return kCannotStartThread;
    }
    return 0;
}

int CNetworkService::Send(SocketHandle socket, ByteSpan data)
{
    const Connection connection = Find(socket);
    return connection ? connection->Send(data) : kUnknownId;
}

int CNetworkService::Recv(SocketHandle socket, std::span<uint8_t> buffer)
{
    const Connection connection = Find(socket);
    return connection ? connection->Recv(buffer) : kUnknownId;
}

void CNetworkService::Close(SocketHandle socket)
{
    if (const Connection connection = Find(socket))
        connection->Close();
}

ConnectionParams CNetworkService::GetDefaultParams()
{
    const std::scoped_lock lock(m_lock);
    return m_defaults;
}

void CNetworkService::SetDefaultParams(const ConnectionParams& params)
{
    const std::scoped_lock lock(m_lock);
    // Changes memory only; Shutdown writes the defaults to the settings.
    m_defaults = params;
}

CNetworkService::Connection CNetworkService::Find(SocketHandle socket)
{
    const std::scoped_lock lock(m_lock);
    const Connection* found = m_sockets.Find(socket);
    // The pointer is copied under the lock, since the map's own entry may be erased as soon as it
    // is released.
    return found ? *found : nullptr;
}

} // namespace Services
