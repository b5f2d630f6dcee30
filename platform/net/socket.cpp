/*
 * Runs a TCP client connection on non-blocking descriptors, so that waiting for the peer happens
 * in one poll loop which a close signal can end. Bring-up goes from resolving to connecting and,
 * for a secured connection, to preparing a session and completing its handshake; only then does
 * the session become the active one. From there, sends and receives pass through that session or
 * go straight to the socket. Closing leaves its signal raised, so later waits end too, and the
 * first send failure is kept for later senders.
 */
#include "platform/net/socket.h"

#include "platform/crypto/crypto.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <future>
#include <thread>
#include <utility>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// The most plain text that one TLS record can carry. It caps each piece given to Encrypt and sizes
// the handshake's read buffer.
constexpr size_t kTlsRecordSize = 16 * 1024;

int CreateSignal()
{
    return eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

void CloseDescriptor(int descriptor)
{
    if (descriptor >= 0)
        close(descriptor);
}

bool WouldBlock(int error)
{
    return error == EAGAIN || error == EINTR;
}

Socket::Resolution AskResolver(const std::string& host)
{
    addrinfo wanted{};
    // Asking for IPv4 alone is what lets the loop below read each ai_addr as a sockaddr_in.
    wanted.ai_family = AF_INET;
    wanted.ai_socktype = SOCK_STREAM;
    wanted.ai_protocol = IPPROTO_TCP;

    addrinfo* found = nullptr;
    Socket::Resolution resolution;
    resolution.error = getaddrinfo(host.c_str(), nullptr, &wanted, &found);
    if (resolution.error != 0)
        return resolution;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        Ipv4Address& address = resolution.addresses.emplace_back();
        std::memcpy(address.data(), &reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr, address.size());
    }
    freeaddrinfo(found);
    return resolution;
}

// The resolver cannot be interrupted, so it runs on a thread that its caller can walk away from.
struct Lookup {
    // Runs when the last owner lets go, be it Resolve or its thread, so a detached thread still
    // has a valid descriptor to signal.
    ~Lookup() { CloseDescriptor(doneSignal); }

    const int doneSignal = CreateSignal();
    std::promise<Socket::Resolution> result;
};

} // namespace

const int Socket::kClosed = ECANCELED;
const int Socket::kNotConnected = ENOTCONN;

Socket::Socket(std::chrono::milliseconds sendStallLimit) : m_sendStallLimit(sendStallLimit)
{
    if ((m_closeSignal = CreateSignal()) < 0 || (m_wakeSignal = CreateSignal()) < 0)
        m_creationError = errno;
}

Socket::~Socket()
{
    for (const int descriptor : {m_descriptor, m_closeSignal, m_wakeSignal})
        CloseDescriptor(descriptor);
}

Socket::Resolution Socket::Resolve(const std::string& host)
{
    if (Ipv4Address dotted; inet_pton(AF_INET, host.c_str(), dotted.data()) == 1)
        return {0, {dotted}};

    const auto lookup = std::make_shared<Lookup>();
    if (lookup->doneSignal < 0)
        return {EAI_SYSTEM, {}};
    std::future<Resolution> result = lookup->result.get_future();
    std::thread resolver;
    try {
        resolver = std::thread([lookup, host] {
            // The result is stored before the signal is raised, so once Wait has seen the signal,
            // get() finds its value ready.
            lookup->result.set_value(AskResolver(host));
            eventfd_write(lookup->doneSignal, 1);
        });
    } catch (const std::system_error&) {
        return {EAI_SYSTEM, {}};
    }

    if (Wait(lookup->doneSignal, POLLIN, false) == WaitEnd::Closed) {
        // Destroying a std::thread that is still joinable would end the program. The detached one
        // finishes with its own copies of lookup and host.
        resolver.detach();
        return {kClosed, {}};
    }
    resolver.join();
    return result.get();
}

int Socket::Connect(const Ipv4Address& address, uint16_t port)
{
    {
        // Close sets m_closed under the same lock. Either it came first and no socket is made, or
        // it finds the new descriptor and shuts it down.
        const std::scoped_lock lock(m_stateLock);
        if (m_closed)
            return kClosed;
        CloseDescriptor(m_descriptor);
        m_descriptor = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
        if (m_descriptor < 0)
            return errno;
    }
    const int on = 1;
    setsockopt(m_descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    std::memcpy(&peer.sin_addr, address.data(), address.size());
    if (connect(m_descriptor, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0)
        return 0;
    if (errno != EINPROGRESS && errno != EINTR)
        return errno;
    if (Wait(m_descriptor, POLLOUT, false) == WaitEnd::Closed)
        return kClosed;

    // The socket turns writable when the attempt fails as well as when it succeeds. SO_ERROR tells
    // which: 0, or for instance ECONNREFUSED.
    int error = 0;
    socklen_t size = sizeof error;
    return getsockopt(m_descriptor, SOL_SOCKET, SO_ERROR, &error, &size) == 0 ? error : errno;
}

bool Socket::PrepareTls(const std::string& host)
{
    const Crypto* const crypto = Crypto::Get();
    m_preparedTls = crypto ? crypto->CreateTlsSession(host) : nullptr;
    return m_preparedTls != nullptr;
}

bool Socket::StartTls()
{
    // Moved out, so a prepared session serves one attempt; after a failure PrepareTls must run
    // again.
    std::unique_ptr<TlsSession> tls = std::move(m_preparedTls);
    if (!tls)
        return false;

    std::vector<uint8_t> buffer(kTlsRecordSize);
    for (;;) {
        const TlsSession::Progress progress = tls->Handshake();
        // After a failure too: it is the alert that tells the peer why.
        const bool sent = SendRaw(tls->TakeOutput()) == 0;
        if (progress == TlsSession::Progress::Failed || !sent)
            return false;
        if (progress == TlsSession::Progress::Done)
            break;
        const Received received = ReceiveRaw(buffer, false);
        // No bytes means an error, a close or the peer's end of stream, and the handshake can go
        // on after none of them.
        if (received.size == 0)
            return false;
        tls->Feed(std::span(buffer).first(received.size));
    }

    const std::scoped_lock lock(m_stateLock);
    m_tls = std::move(tls);
    return true;
}

int Socket::Send(std::span<const uint8_t> data)
{
    const std::scoped_lock lock(m_sendLock);
    if (m_closed)
        return kClosed;
    // Once a send has failed, later ones return the same error without writing, as their bytes
    // could land in the middle of a broken packet.
    if (m_sendError == 0) {
        m_sendError = m_tls ? SendSecured(data) : SendRaw(data);
        // Shutting down both directions also ends a reader's wait on this socket.
        if (m_sendError != 0)
            shutdown(m_descriptor, SHUT_RDWR);
    }
    return m_sendError;
}

int Socket::SendRaw(std::span<const uint8_t> data)
{
    while (!data.empty()) {
        const ssize_t sent = send(m_descriptor, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent >= 0) {
            data = data.subspan(static_cast<size_t>(sent));
            continue;
        }
        if (!WouldBlock(errno))
            return errno;
        // The limit starts anew with each wait, so it bounds a stall and not the whole send. With
        // a limit of 5 seconds, a peer that makes room every 4 seconds does not time out.
        const WaitEnd end = Wait(m_descriptor, POLLOUT, false, m_sendStallLimit);
        if (end != WaitEnd::Ready)
            return end == WaitEnd::Closed ? kClosed : ETIMEDOUT;
    }
    return 0;
}

int Socket::SendSecured(std::span<const uint8_t> data)
{
    while (!data.empty()) {
        // 40,000 bytes go out as records of 16,384, 16,384 and 7,232. Each is sent before the next
        // is encrypted, so the pending output stays small.
        const auto record = data.first(std::min(data.size(), kTlsRecordSize));
        if (!m_tls->Encrypt(record))
            return EPROTO;
        if (const int error = SendRaw(m_tls->TakeOutput()))
            return error;
        data = data.subspan(record.size());
    }
    return 0;
}

Socket::Received Socket::Receive(std::span<uint8_t> buffer)
{
    return m_tls ? ReceiveSecured(buffer, false) : ReceiveRaw(buffer, false);
}

Socket::Received Socket::ReceiveUnlessWoken(std::span<uint8_t> buffer)
{
    return m_tls ? ReceiveSecured(buffer, true) : ReceiveRaw(buffer, true);
}

Socket::Received Socket::ReceiveRaw(std::span<uint8_t> buffer, bool wakeable)
{
    for (;;) {
        const WaitEnd end = Wait(m_descriptor, POLLIN, wakeable);
        if (end == WaitEnd::Closed)
            return {.error = kClosed};
        if (end == WaitEnd::Woken)
            return {.woken = true};
        // A size of 0 stands for the peer's end of stream, so callers must not pass an empty
        // buffer: recv would return 0 for that too.
        const ssize_t size = recv(m_descriptor, buffer.data(), buffer.size(), 0);
        if (size >= 0)
            return {.size = static_cast<size_t>(size)};
        if (!WouldBlock(errno))
            return {.error = errno};
    }
}

// The session is asked before the socket: it may hold whole records that no further traffic will announce. And bytes
// from the socket may be half a record, or one without plain text, which is no reason to stop waiting.
Socket::Received Socket::ReceiveSecured(std::span<uint8_t> buffer, bool wakeable)
{
    for (;;) {
        const auto [size, progress] = m_tls->Decrypt(buffer);
        if (size > 0 || progress == TlsSession::Progress::Done)
            return {.size = size};
        if (progress == TlsSession::Progress::Failed)
            return {.error = EPROTO};
        // The caller's buffer holds the raw bytes for the moment; the next Decrypt writes plain
        // text over them.
        const Received raw = ReceiveRaw(buffer, wakeable);
        if (raw.size == 0)
            return raw;
        m_tls->Feed(buffer.first(raw.size));
    }
}

Socket::PauseEnd Socket::Pause(std::chrono::milliseconds limit)
{
    // poll ignores a negative descriptor, so only the two signals or the time limit can end this
    // wait.
    switch (Wait(-1, 0, true, limit)) {
    case WaitEnd::Closed: return PauseEnd::Closed;
    case WaitEnd::Woken: return PauseEnd::Woken;
    default: return PauseEnd::TimedOut;
    }
}

void Socket::Wake()
{
    // The eventfd adds up its writes and one read clears it, so three calls before the next
    // wakeable wait end just that one.
    eventfd_write(m_wakeSignal, 1);
}

void Socket::Close()
{
    const std::scoped_lock lock(m_stateLock);
    if (m_closed.exchange(true))
        return;
    // Wait never reads this signal back to zero, which is why it ends waits that start later as
    // well as those under way.
    eventfd_write(m_closeSignal, 1);
    if (m_descriptor < 0)
        return;

    // The farewell is a courtesy: it is not worth waiting for a sender or for room.
    if (const std::unique_lock idle(m_sendLock, std::try_to_lock); idle && m_tls) {
        m_tls->SayFarewell();
        const std::vector<uint8_t> farewell = m_tls->TakeOutput();
        send(m_descriptor, farewell.data(), farewell.size(), MSG_NOSIGNAL);
    }
    shutdown(m_descriptor, SHUT_RDWR);
}

Socket::WaitEnd Socket::Wait(int descriptor, short events, bool wakeable,
                             std::optional<std::chrono::milliseconds> limit)
{
    const Clock::time_point start = limit ? Clock::now() : Clock::time_point();
    // The checks below go by position, so an unwanted wake signal keeps its slot as -1, which poll
    // skips.
    pollfd watched[] = {{m_closeSignal, POLLIN, 0}, {wakeable ? m_wakeSignal : -1, POLLIN, 0}, {descriptor, events, 0}};
    for (;;) {
        int timeout = -1;
        if (limit) {
            // Worked out again after each interruption: 1200.3 ms into a limit of 5000, 3799.7 are
            // left. Rounding up to 3800 keeps poll from returning just before the limit.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(start + *limit - Clock::now());
            timeout = std::max(0, static_cast<int>(left.count()));
        }
        const int ready = poll(watched, std::size(watched), timeout);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || watched[0].revents != 0)
            return WaitEnd::Closed;
        // A wake-up wins over a ready descriptor. Bytes that have arrived stay in the socket for
        // the next receive.
        if (watched[1].revents != 0) {
            eventfd_t count = 0;
            eventfd_read(m_wakeSignal, &count);
            return WaitEnd::Woken;
        }
        // Ready covers a descriptor in error or hung up too; the caller's next call on it brings
        // out the reason.
        return ready > 0 ? WaitEnd::Ready : WaitEnd::TimedOut;
    }
}

} // namespace platform
