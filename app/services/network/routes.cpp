#include "app/services/network/routes.h"

#include <algorithm>

namespace Services {
namespace {

using platform::Ipv4Address;
using platform::Socket;

constexpr std::u16string_view kInitProxy = u"Init proxy server";
constexpr std::u16string_view kCannotInitProxy = u"Can't init proxy server";
constexpr std::u16string_view kCannotResolveForProxy = u"Can't resolve destination server name for proxy server";

constexpr size_t kLongestHttpReply = 16 * 1024;
constexpr int kHttpOk = 200;

constexpr uint8_t kSocksConnect = 0x01;
constexpr uint8_t kSocks4 = 0x04;
constexpr uint8_t kSocks4Granted = 0x5A;
constexpr uint8_t kSocks5 = 0x05;
constexpr uint8_t kSocks5Succeeded = 0x00;
constexpr uint8_t kSocks5NoAuthentication = 0x00;
constexpr uint8_t kSocks5Password = 0x02;
constexpr uint8_t kSocks5PasswordVersion = 0x01;
constexpr uint8_t kSocks5Ipv4 = 0x01;
constexpr uint8_t kSocks5DomainName = 0x03;
constexpr uint8_t kSocks5Ipv6 = 0x04;

std::string Narrow(const CRyvString& text)
{
    return text.GetBuffer(CodePage::Cp1251);
}

// A proxy's answer of a known length. With an error, or when the proxy hangs up early, it has no bytes.
struct Reply {
    int error = 0;
    Bytes bytes;

    bool StartsWith(uint8_t first, uint8_t second) const
    {
        return bytes.size() >= 2 && bytes[0] == first && bytes[1] == second;
    }
    // For a reply that will not do.
    int FailureCode() const { return error != 0 ? error : kConnectFailed; }
};

Reply ReadExactly(Socket& socket, size_t count)
{
    Bytes bytes(count);
    for (std::span<uint8_t> rest = bytes; !rest.empty();) {
        const Socket::Received received = socket.Receive(rest);
        if (received.size == 0)
            return {received.error};
        rest = rest.subspan(received.size);
    }
    return {0, std::move(bytes)};
}

Reply Exchange(Socket& socket, const ByteWriter& request, size_t replySize)
{
    const int error = socket.Send(request.Data());
    return error != 0 ? Reply{error} : ReadExactly(socket, replySize);
}

Socket::Resolution ResolveAddress(Socket& socket, const CRyvString& host, int port)
{
    if (port < 0 || port > UINT16_MAX)
        return {kConnectFailed};
    return socket.Resolve(Narrow(host));
}

int ResolveAndConnect(ConnectionAttempt& attempt, const CRyvString& host, int port)
{
    attempt.tell(u"Address translation");
    const auto [error, addresses] = ResolveAddress(attempt.socket, host, port);
    if (error != 0)
        return attempt.Fail(CRyvString(u"Address translation error: ") + CRyvString(error), error);

    attempt.tell(CRyvString(u"Connect to ") + host);
    if (attempt.params.secure && !attempt.socket.PrepareTls(attempt.params.host.ToUtf8()))
        return attempt.Fail(u"Can't init secure socket");
    int lastError = kConnectFailed;
    for (const Ipv4Address& address : addresses) {
        lastError = attempt.socket.Connect(address, port);
        if (lastError == 0)
            return 0;
    }
    return attempt.Fail(CRyvString(u"Can't connect to ") + host, lastError);
}

int ConnectToProxy(ConnectionAttempt& attempt)
{
    const int result = ResolveAndConnect(attempt, attempt.params.proxyHost, attempt.params.proxyPort);
    if (result == 0)
        attempt.tell(kInitProxy);
    return result;
}

// A server can name the next host, so a blank or a line break in it would let that server write our request.
bool FitsRequestLine(const CRyvString& host)
{
    return !host.IsEmpty() &&
           std::ranges::none_of(host, [](char16_t unit) { return unit <= u' ' || (unit >= 0x7F && unit <= 0xA0); });
}

std::string HttpRequest(const ConnectionParams& params)
{
    std::string request = "CONNECT " + Narrow(params.host) + ":" + std::to_string(params.port) +
                          " HTTP/1.0\r\n"
                          "Connection: Keep-Alive\r\n"
                          "User-agent: Mozilla/4.0\r\n";
    if (params.proxyAuth) {
        const CRyvString credentials = params.proxyLogin + u":" + params.proxyPassword;
        request += "Proxy-Authorization: basic " + Narrow(credentials.GetBase64EncodedString()) + "\r\n";
    }
    return request + "\r\n";
}

bool EndsWithBlankLine(std::string_view reply)
{
    return reply.ends_with("\n\r\n") || reply.ends_with("\n\n");
}

// 0 when there is none.
int HttpStatusOf(std::string_view reply)
{
    const std::string_view line = reply.substr(0, reply.find('\n'));
    const size_t space = line.find(' ');
    return space == line.npos ? 0 : static_cast<int>(CRyvString::FromUtf8(line.substr(space)).Uint());
}

int ConnectThroughHttpProxy(ConnectionAttempt& attempt)
{
    if (const int result = ConnectToProxy(attempt))
        return result;
    if (!FitsRequestLine(attempt.params.host))
        return attempt.Fail(kCannotInitProxy);
    if (const int error = attempt.socket.Send(AsBytes(HttpRequest(attempt.params))))
        return attempt.Fail(kCannotInitProxy, error);

    // Byte by byte, since the destination's greeting may follow the blank line at once.
    std::string reply;
    while (!EndsWithBlankLine(reply) && reply.size() < kLongestHttpReply) {
        const Reply next = ReadExactly(attempt.socket, 1);
        if (next.error != 0)
            return attempt.Fail(kCannotInitProxy, next.error);
        if (next.bytes.empty())
            break;
        reply += AsChars(next.bytes);
    }

    int status = HttpStatusOf(reply);
    if (status == kHttpOk) {
        if (EndsWithBlankLine(reply))
            return 0;
        status = 0;
    }
    return attempt.Fail(CRyvString(u"HTTP proxy server error ") + CRyvString(status),
                        status != 0 ? status : kConnectFailed);
}

int RequestSocks4(ConnectionAttempt& attempt, const Ipv4Address& address)
{
    const ConnectionParams& params = attempt.params;
    ByteWriter request;
    request.U8(kSocks4).U8(kSocksConnect).U16(params.port).Bytes(address);
    request.Bytes(params.proxyAuth ? Narrow(params.proxyLogin) : "").U8(0);

    const Reply reply = Exchange(attempt.socket, request, 8);
    if (reply.error != 0)
        return attempt.Fail(kCannotInitProxy, reply.error);
    if (reply.bytes.empty() || reply.bytes[1] != kSocks4Granted)
        return attempt.Fail(u"SOCKS4 proxy server error");
    return 0;
}

// RFC 1929.
int SendSocks5Credentials(ConnectionAttempt& attempt)
{
    constexpr std::u16string_view kFailure = u"SOCKS5 proxy server error: auth error";
    const std::string login = Narrow(attempt.params.proxyLogin);
    const std::string password = Narrow(attempt.params.proxyPassword);
    if (login.size() > UINT8_MAX || password.size() > UINT8_MAX)
        return attempt.Fail(kFailure);

    ByteWriter request;
    request.U8(kSocks5PasswordVersion).U8(login.size()).Bytes(login).U8(password.size()).Bytes(password);
    const Reply reply = Exchange(attempt.socket, request, 2);
    return reply.StartsWith(kSocks5PasswordVersion, kSocks5Succeeded) ? 0 : attempt.Fail(kFailure, reply.FailureCode());
}

int AuthenticateSocks5(ConnectionAttempt& attempt)
{
    const uint8_t offered = attempt.params.proxyAuth ? kSocks5Password : kSocks5NoAuthentication;
    const Reply choice = Exchange(attempt.socket, ByteWriter().U8(kSocks5).U8(1).U8(offered), 2);
    if (choice.error != 0)
        return attempt.Fail(kCannotInitProxy, choice.error);
    if (choice.StartsWith(kSocks5, kSocks5NoAuthentication))
        return 0;
    if (choice.StartsWith(kSocks5, offered))
        return SendSocks5Credentials(attempt);
    return attempt.Fail(u"SOCKS5 proxy server error: auth type not supported");
}

// The address and port that end a SOCKS 5 reply.
Reply ReadSocks5Endpoint(Socket& socket, uint8_t addressType)
{
    constexpr size_t kPortSize = 2;
    switch (addressType) {
    case kSocks5Ipv4: return ReadExactly(socket, 4 + kPortSize);
    case kSocks5Ipv6: return ReadExactly(socket, 16 + kPortSize);
    case kSocks5DomainName: {
        const Reply length = ReadExactly(socket, 1);
        return length.bytes.empty() ? length : ReadExactly(socket, length.bytes[0] + kPortSize);
    }
    default: return {};
    }
}

// RFC 1928.
int RequestSocks5(ConnectionAttempt& attempt, const Ipv4Address& address)
{
    constexpr std::u16string_view kFailure = u"SOCKS5 proxy server error: can't connect to destination host";
    if (const int result = AuthenticateSocks5(attempt))
        return result;

    ByteWriter request;
    request.U8(kSocks5).U8(kSocksConnect).U8(0).U8(kSocks5Ipv4).Bytes(address).U16(attempt.params.port);
    const Reply head = Exchange(attempt.socket, request, 4);
    if (!head.StartsWith(kSocks5, kSocks5Succeeded))
        return attempt.Fail(kFailure, head.FailureCode());
    const Reply bound = ReadSocks5Endpoint(attempt.socket, head.bytes[3]);
    return bound.bytes.empty() ? attempt.Fail(kFailure, bound.FailureCode()) : 0;
}

// Both versions are given the destination as an address.
int ConnectThroughSocks(ConnectionAttempt& attempt, int (*request)(ConnectionAttempt&, const Ipv4Address&))
{
    if (const int result = ConnectToProxy(attempt))
        return result;
    const auto [error, addresses] = ResolveAddress(attempt.socket, attempt.params.host, attempt.params.port);
    return error != 0 ? attempt.Fail(kCannotResolveForProxy, error) : request(attempt, addresses.front());
}

int OpenRoute(ConnectionAttempt& attempt)
{
    switch (attempt.params.proxyType) {
    case ProxyType::None: return ResolveAndConnect(attempt, attempt.params.host, attempt.params.port);
    case ProxyType::Http: return ConnectThroughHttpProxy(attempt);
    case ProxyType::Socks4: return ConnectThroughSocks(attempt, RequestSocks4);
    case ProxyType::Socks5: return ConnectThroughSocks(attempt, RequestSocks5);
    }
    return kConnectFailed;
}

int RunSecureHandshake(ConnectionAttempt& attempt)
{
    attempt.tell(u"Init secure connection");
    return attempt.socket.StartTls() ? 0 : attempt.Fail(u"Secure connection error");
}

} // namespace

int ConnectToDestination(ConnectionAttempt& attempt)
{
    const int result = OpenRoute(attempt);
    return result == 0 && attempt.params.secure ? RunSecureHandshake(attempt) : result;
}

} // namespace Services
