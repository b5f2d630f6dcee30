/*
 * Plays the network for an account under test: it opens no real connection, but records what is
 * written and hands over the bytes that a test supplies. Deliver stores the bytes and reports them
 * to the socket's owner, who fetches them with Recv; Send adds to one stream shared by the
 * sockets, which TakeSent empties. One mutex guards this state and is not held while an owner is
 * being told.
 */
#include "tests/protos/tuk/scripted_network.h"

#include "app/services/services_manager.h"
#include "sdk/payloads.h"

#include <algorithm>
#include <utility>

using namespace Services;

namespace testing_support {

void ScriptedNetwork::Register()
{
    g_ServicesManager.RegisterService(kGuid, static_cast<INetworkService*>(this));
}

SocketHandle ScriptedNetwork::CreateSocket(ListenerId owner)
{
    constexpr size_t kRemembered = 100;

    const std::scoped_lock lock(m_lock);
    // Handles only grow and the map is sorted by them, so the first entry is the oldest. Once it
    // is forgotten, at() throws for its handle.
    if (m_sockets.size() == kRemembered)
        m_sockets.erase(m_sockets.begin());
    m_sockets[++m_latest].owner = owner;
    return m_latest;
}

bool ScriptedNetwork::IsValidSocket(SocketHandle socket)
{
    const std::scoped_lock lock(m_lock);
    return m_sockets.contains(socket) && !m_sockets.at(socket).destroyed;
}

int ScriptedNetwork::DestroySocket(SocketHandle socket)
{
    const std::scoped_lock lock(m_lock);
    m_sockets.at(socket).destroyed = true;
    return 0;
}

int ScriptedNetwork::Connect(SocketHandle socket, const ConnectionParams& params)
{
    const std::scoped_lock lock(m_lock);
    m_sockets.at(socket).address = params.host.ToUtf8() + ":" + std::to_string(params.port);
    return 0;
}

int ScriptedNetwork::Send(SocketHandle socket, ByteSpan data)
{
    // IsValidSocket takes the same mutex, which is not recursive, so it must be called before the
    // lock below.
    if (!IsValidSocket(socket))
        return kUnknownId;
    const std::scoped_lock lock(m_lock);
    m_sent.insert(m_sent.end(), data.begin(), data.end());
    return static_cast<int>(data.size());
}

int ScriptedNetwork::Recv(SocketHandle socket, std::span<uint8_t> buffer)
{
    const std::scoped_lock lock(m_lock);
    // Taking everything at once makes a further read return 0 until the next Deliver.
    const Bytes unread = std::exchange(m_sockets.at(socket).unread, {});
    const size_t count = std::min(unread.size(), buffer.size());
    std::copy_n(unread.begin(), count, buffer.begin());
    return static_cast<int>(count);
}

SocketHandle ScriptedNetwork::Latest()
{
    const std::scoped_lock lock(m_lock);
    return m_latest;
}

std::string ScriptedNetwork::AddressOf(SocketHandle socket)
{
    const std::scoped_lock lock(m_lock);
    return m_sockets.contains(socket) ? m_sockets.at(socket).address : "";
}

void ScriptedNetwork::Report(SocketHandle socket, std::u16string_view name, int value)
{
    std::unique_lock lock(m_lock);
    const ListenerId owner = m_sockets.at(socket).owner;
    // The send waits for the owner, whose handler may call Recv and need the mutex; holding it
    // here would block both.
    lock.unlock();
    g_ServicesManager.SendToListener(owner, kGuid, name, MakeInt(socket), MakeInt(value), Delivery::Wait);
}

void ScriptedNetwork::Deliver(SocketHandle socket, ByteSpan bytes)
{
    {
        const std::scoped_lock lock(m_lock);
        m_sockets.at(socket).unread = ToBytes(bytes);
    }
    Report(socket, socket_events::kReceive, static_cast<int>(bytes.size()));
}

Bytes ScriptedNetwork::TakeSent()
{
    const std::scoped_lock lock(m_lock);
    return std::exchange(m_sent, {});
}

} // namespace testing_support
