#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace platform {

// The state of a data connection. Every code with bit 0x20 is a way of being down; see IsFailure.
enum class ConnectionStatus : uint32_t {
    Unknown = 0,
    Connected = 0x10,
    Suspended = 0x11,
    Disconnected = 0x20,
    Failed = 0x21,
    Cancelled = 0x22,
    Disabled = 0x23,
    NoPath = 0x24,
    WaitingForPath = 0x25,
    WaitingForPhone = 0x26,
    PhoneOff = 0x27,
    ExclusiveConflict = 0x28,
    NoResources = 0x29,
    LinkFailed = 0x2A,
    AuthenticationFailed = 0x2B,
    NoPathWithProperty = 0x2C,
};

// Down, and not about to come up by itself.
constexpr bool IsFailure(ConnectionStatus status)
{
    return (static_cast<uint32_t>(status) & 0x20) != 0 && status != ConnectionStatus::WaitingForPath &&
           status != ConnectionStatus::WaitingForPhone;
}

// The proxy that the device is configured to use on a connection.
struct DeviceProxy {
    enum class Kind { Http, Socks4, Socks5 };

    Kind kind = Kind::Http;
    std::u16string server; // host ":" port
    std::u16string userName;
    std::u16string password;
};

// A claim on a network. Result codes are negative for a failure.
class DataConnection {
public:
    struct State {
        int32_t result = 0;
        ConnectionStatus status = ConnectionStatus::Unknown;
    };

    virtual ~DataConnection() = default;
    virtual State QueryState() = 0;
    virtual std::optional<DeviceProxy> QueryProxy() = 0;
    // The last call. A cached connection stays up for the next claim.
    virtual void Release(bool cached) = 0;
};

// Brings a network up before a socket connects. Called from the sockets' threads.
class ConnectionManager {
public:
    using DestinationId = uint32_t;

    struct Destination {
        DestinationId id = 0;
        std::u16string description;
    };

    struct Request {
        int32_t result = 0; // negative for a failure, and then there is no connection
        std::unique_ptr<DataConnection> connection;
    };

    virtual ~ConnectionManager() = default;
    virtual bool WaitUntilReady(std::chrono::milliseconds limit, std::stop_token stop) = 0;
    virtual std::vector<Destination> EnumDestinations() = 0;
    virtual std::optional<DestinationId> MapUrl(const std::u16string& url) = 0;
    // `stateChanged` is called, on any thread, for the first state and for each later one until the release.
    virtual Request EstablishConnection(DestinationId destination, std::function<void()> stateChanged) = 0;
};

// The desktop's: one destination, always connected, with no device proxy.
ConnectionManager& SystemConnectionManager();

} // namespace platform
