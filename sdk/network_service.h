#pragma once

#include "common/bytes.h"
#include "sdk/bus.h"

#include <cstdint>
#include <span>

enum class ProxyType : int32_t { None = 0, Http = 1, Socks4 = 2, Socks5 = 3 };

struct ConnectionParams {
    // The connection manager's destination; when empty, the first hop's host chooses it.
    CRyvString networkName;
    // A name or a dotted IPv4 address.
    CRyvString host;
    int port = 0;
    ProxyType proxyType = ProxyType::None;
    CRyvString proxyHost;
    int proxyPort = 0;
    bool proxyAuth = false;
    CRyvString proxyLogin;
    CRyvString proxyPassword;
    // TLS from the first byte, end to end with `host`, which the certificate must name.
    bool secure = false;

    bool operator==(const ConnectionParams&) const = default;
};

// Never reused, so a stale one is harmless.
using SocketHandle = uint32_t;
inline constexpr SocketHandle kNoSocket = 0;

namespace Services {

inline constexpr int kSocketError = -1;

// TCP connections for the plug-ins, direct or through a proxy. A socket serves one attempt to connect, and tells its
// owner's listener what happens (socket_events). Reports may still arrive after Close and DestroySocket, so the owner
// compares their handle with its current one. Any thread may call any operation; an unknown handle gives kUnknownId.
class INetworkService {
public:
    static constexpr RYV_GUID kGuid{0x250BA6FC, 0xBD6B, 0x4959, {0x91, 0x99, 0x9A, 0x93, 0x39, 0xEC, 0xC0, 0x18}};

    virtual SocketHandle CreateSocket(ListenerId owner) = 0;
    virtual bool IsValidSocket(SocketHandle socket) = 0;
    int ValidateSocket(SocketHandle socket) { return IsValidSocket(socket) ? 0 : kUnknownId; }
    // Closes it first.
    virtual int DestroySocket(SocketHandle socket) = 0;

    // 0 when the attempt has begun; its outcome follows as "Connect".
    virtual int Connect(SocketHandle socket, const ConnectionParams& params) = 0;
    // Writes everything, unmixed with other threads' bytes, and gives its size; or fails with kSocketError.
    virtual int Send(SocketHandle socket, ByteSpan data) = 0;
    // Takes bytes that "Receive" has announced, and never waits. When there are none, it gives 0 if the peer has
    // closed the connection and kSocketError otherwise; neither needs acting on, as "Close" reports every end.
    virtual int Recv(SocketHandle socket, std::span<uint8_t> buffer) = 0;
    // Returns at once, in whatever phase the connection is. The handle stays valid.
    virtual void Close(SocketHandle socket) = 0;

    // The user's proxy settings, from which every connection starts.
    virtual ConnectionParams GetDefaultParams() = 0;
    virtual void SetDefaultParams(const ConnectionParams& params) = 0;

protected:
    ~INetworkService() = default;
};

} // namespace Services

// From the network service; d1 is the socket. A connection that comes up gives texts, "Connect" with 0, any number of
// "Receive" and one "Close". One that does not gives texts and "Connect" with another code.
namespace socket_events {

inline constexpr std::u16string_view kStateChanged = u"State changed"; // d2: a step or a failure, as text
inline constexpr std::u16string_view kConnect = u"Connect";            // d2: 0, or the failure's code
inline constexpr std::u16string_view kReceive = u"Receive"; // d2: the bytes to Recv now; what is left is reported again
inline constexpr std::u16string_view kWrite = u"Write";     // d2: 0, or the error of a Send
inline constexpr std::u16string_view kClose = u"Close";     // d2: 0 when either side closed it, or the error
inline constexpr std::u16string_view kError = u"Error";     // d2: a text

} // namespace socket_events
