/*
 * Brings up the data connection that a socket needs and watches it afterwards. BringUpNetwork
 * waits for the manager, picks a destination, requests the connection and sleeps on the socket
 * until the link is connected. The manager's callback merely wakes that socket; the socket's
 * thread then queries the state itself. CheckLoss uses the connection without a null test, so it
 * may be called only after BringUpNetwork has given 0.
 */
#include "app/services/network/data_link.h"

#include <charconv>

namespace Services {
namespace {

using platform::ConnectionStatus;
using platform::DeviceProxy;

constexpr int kManagerNotReady = 258;
constexpr std::u16string_view kConnectToNetwork = u"Connect to network";

// A failure without a row here is still reported, by its number, in AwaitConnected.
constexpr struct {
    ConnectionStatus status;
    std::u16string_view text;
} kStatusTexts[] = {
    {ConnectionStatus::Disconnected, u"Connection is disconnected"},
    {ConnectionStatus::Failed, u"Connection failed and can't be reestablished"},
    {ConnectionStatus::Cancelled, u"User aborted connection"},
    {ConnectionStatus::Disabled, u"Connection is ready to connect but disabled"},
    {ConnectionStatus::NoPath, u"No path could be found to destination"},
    {ConnectionStatus::PhoneOff, u"Phone resource needed and phone is off"},
    {ConnectionStatus::ExclusiveConflict,
     u"The connection could not be established because it would multi-home an exclusive connection"},
    {ConnectionStatus::NoResources, u"Failed to allocate resources to make the connection"},
    {ConnectionStatus::LinkFailed, u"Connection link disconnected prematurely"},
    {ConnectionStatus::AuthenticationFailed, u"Failed to authenticate user"},
    {ConnectionStatus::NoPathWithProperty,
     u"Path with connection having requested property, ex. WAKE_ON_INCOMING, is not available"},
};

CRyvString WithCode(std::u16string_view text, uint32_t code)
{
    // Eight hex digits hold any 32-bit value, and no terminator is needed because end bounds the
    // text. A negative result shows as its unsigned form: -1 becomes 0xffffffff.
    char digits[8];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), code, 16).ptr;
    return CRyvString(text) + u" 0x" + CRyvString::FromUtf8(std::string_view(digits, end));
}

ProxyType ProxyTypeOf(DeviceProxy::Kind kind)
{
    switch (kind) {
    case DeviceProxy::Kind::Socks4: return ProxyType::Socks4;
    case DeviceProxy::Kind::Socks5: return ProxyType::Socks5;
    // Every kind other than the two SOCKS ones is treated as an HTTP proxy.
    default: return ProxyType::Http;
    }
}

// A proxy on the device itself needs no network, so the host behind it decides.
const CRyvString& FirstRemoteHop(const ConnectionParams& params)
{
    const bool local = params.proxyHost == u"localhost" || params.proxyHost == u"127.0.0.1";
    return params.proxyType == ProxyType::None || local ? params.host : params.proxyHost;
}

} // namespace

CRyvString DescribeConnectionStatus(ConnectionStatus status)
{
    for (const auto& row : kStatusTexts) {
        if (row.status == status)
            return row.text;
    }
    return {};
}

DataLink::DataLink(platform::ConnectionManager& manager, const NetworkTimeouts& timeouts)
    : m_manager(manager), m_timeouts(timeouts)
{
}

DataLink::~DataLink()
{
    // After a failed BringUpNetwork the connection is already gone, and this does nothing.
    Release(true);
}

int DataLink::BringUpNetwork(ConnectionAttempt& attempt, std::stop_token stop)
{
    attempt.tell(kConnectToNetwork);
    if (!m_manager.WaitUntilReady(m_timeouts.managerReady, std::move(stop)))
        return kManagerNotReady;
    if (const auto failure = Request(attempt)) {
        // Does nothing if the failure came before there was a connection. The text told next
        // reads, for example, "Network error: can't find network".
        Release(false);
        return attempt.Fail(CRyvString(u"Network error") + *failure);
    }
    // A proxy set by the caller is kept. The device's can be asked for only now, as the query goes
    // through the established connection.
    if (attempt.params.proxyType == ProxyType::None)
        AdoptDeviceProxy(attempt);
    return 0;
}

int DataLink::CheckLoss()
{
    // A failed query gives its own negative code, and a suspended link still counts as up. Any
    // other status is returned as its number.
    const auto [result, status] = m_connection->QueryState();
    if (result < 0)
        return result;
    return status == ConnectionStatus::Connected || status == ConnectionStatus::Suspended ? 0
                                                                                          : static_cast<int>(status);
}

std::optional<CRyvString> DataLink::Request(ConnectionAttempt& attempt)
{
    const auto destination = ChooseDestination(attempt.params);
    if (!destination)
        return u": can't find network";
    // The callback refers to the socket itself and not to the attempt, so only the socket has to
    // outlive the connection.
    auto [result, connection] =
        m_manager.EstablishConnection(*destination, [&socket = attempt.socket] { socket.Wake(); });
    if (result < 0)
        return WithCode(u": connection request error", result);
    // Stored before the wait, because AwaitConnected queries it and BringUpNetwork releases it if
    // the wait fails.
    m_connection = std::move(connection);
    return AwaitConnected(attempt.socket);
}

std::optional<CRyvString> DataLink::AwaitConnected(platform::Socket& socket)
{
    for (;;) {
        // The limit starts anew with each pause. With 60 seconds, changes at 50, 100 and 150
        // seconds still lead to success if the last one is Connected. A wake that finds the link
        // still on its way just leads to another pause.
        const platform::Socket::PauseEnd end = socket.Pause(m_timeouts.linkStep);
        if (end == platform::Socket::PauseEnd::Closed)
            return u": user aborted connection";
        if (end == platform::Socket::PauseEnd::TimedOut)
            return u": timeout expired ";

        const auto [result, status] = m_connection->QueryState();
        if (result < 0)
            return WithCode(u" can't determine connection status", result);
        if (status == ConnectionStatus::Connected)
            return std::nullopt;
        if (platform::IsFailure(status)) {
            const CRyvString text = DescribeConnectionStatus(status);
            // Without words the number is shown, so 33 would end in 0x21.
            return text.IsEmpty() ? WithCode(u": ", static_cast<uint32_t>(status)) : CRyvString(u": ") + text;
        }
    }
}

std::optional<platform::ConnectionManager::DestinationId> DataLink::ChooseDestination(const ConnectionParams& params)
{
    if (!params.networkName.IsEmpty()) {
        for (const auto& [id, description] : m_manager.EnumDestinations()) {
            if (params.networkName == description)
                return id;
        }
    }
    return m_manager.MapUrl(std::u16string(u"http://").append(FirstRemoteHop(params).View()));
}

void DataLink::AdoptDeviceProxy(ConnectionAttempt& attempt)
{
    const std::optional<DeviceProxy> proxy = m_connection->QueryProxy();
    if (!proxy)
        return;
    attempt.tell(kConnectToNetwork);

    const CRyvString server = proxy->server;
    const int colon = server.Find(0, u":");
    // Only the attempt's own copy changes, so the caller's parameters and the service's defaults
    // keep their proxy settings.
    ConnectionParams& params = attempt.params;
    params.proxyType = ProxyTypeOf(proxy->kind);
    // "proxy:8080" gives host "proxy" and port 8080; plain "proxy" gives port 0.
    params.proxyHost = colon < 0 ? server : server.Left(colon);
    params.proxyPort = colon < 0 ? 0 : static_cast<int>(server.Substring(colon + 1).Uint());
    params.proxyAuth = !proxy->userName.empty();
    params.proxyLogin = proxy->userName;
    params.proxyPassword = proxy->password;
}

void DataLink::Release(bool cached)
{
    // Moving the pointer out leaves m_connection null, so a second call has no effect. The
    // connection object is destroyed on return.
    if (const auto connection = std::move(m_connection))
        connection->Release(cached);
}

} // namespace Services
