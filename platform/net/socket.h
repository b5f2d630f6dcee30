#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

class TlsSession;

// The four bytes of an address, in network order.
using Ipv4Address = std::array<uint8_t, 4>;

// One TCP connection over IPv4, plain or secured. Errors are the system's error numbers, 0 meaning none.
///
// One thread brings the connection up and reads it. Once it is up, any number of threads may Send. Close and Wake
// may be called by any thread at any time; Close ends every wait at once, with kClosed.
class Socket {
public:
    static const int kClosed;
    static const int kNotConnected;

    struct Resolution {
        int error = 0; // the resolver's code, or kClosed
        std::vector<Ipv4Address> addresses;
    };

    // With neither bytes nor error nor wake-up, the peer has ended the stream.
    struct Received {
        size_t size = 0;
        int error = 0;
        bool woken = false;
    };

    enum class PauseEnd { Closed, Woken, TimedOut };

    // A Send that gets no byte out for `sendStallLimit` fails.
    explicit Socket(std::chrono::milliseconds sendStallLimit);
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // Why the system could not provide the socket; it is of no use unless this is 0.
    int CreationError() const { return m_creationError; }

    Resolution Resolve(const std::string& host);

    // May be tried again with another address after a failure. Small packets are not held back.
    int Connect(const Ipv4Address& address, uint16_t port);

    // Gets ready for StartTls with a peer whose certificate is trusted and names `host`.
    bool PrepareTls(const std::string& host);
    // Secures all that follows.
    bool StartTls();

    // Writes everything, with no other thread's bytes in between. A failure ends the connection, since the peer may
    // hold half a packet.
    int Send(std::span<const uint8_t> data);

    // Waits for at least one byte (of plain text, on a secured connection).
    Received Receive(std::span<uint8_t> buffer);
    Received ReceiveUnlessWoken(std::span<uint8_t> buffer);

    PauseEnd Pause(std::chrono::milliseconds limit);

    // Ends the current or the next Pause or ReceiveUnlessWoken.
    void Wake();

    void Close();
    bool IsClosed() const { return m_closed; }

private:
    enum class WaitEnd { Ready, Closed, Woken, TimedOut };

    WaitEnd Wait(int descriptor, short events, bool wakeable, std::optional<std::chrono::milliseconds> limit = {});
    int SendRaw(std::span<const uint8_t> data);
    int SendSecured(std::span<const uint8_t> data);
    Received ReceiveRaw(std::span<uint8_t> buffer, bool wakeable);
    Received ReceiveSecured(std::span<uint8_t> buffer, bool wakeable);

    const std::chrono::milliseconds m_sendStallLimit;
    int m_creationError = 0;
    int m_closeSignal = -1;
    int m_wakeSignal = -1;
    std::atomic<bool> m_closed = false;
    std::unique_ptr<TlsSession> m_preparedTls;

    // Held to set the next two, and by Close to use them. The descriptor stays open until the destructor, so that
    // no thread can meet its number reused.
    std::mutex m_stateLock;
    int m_descriptor = -1;
    std::unique_ptr<TlsSession> m_tls;

    std::mutex m_sendLock;
    int m_sendError = 0;
};

} // namespace platform
