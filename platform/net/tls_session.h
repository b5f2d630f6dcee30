#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

struct ssl_st;

namespace platform {

// The client's side of TLS, from memory to memory. It never touches a socket and never waits, so its one lock is
// held only briefly and a reader and a writer can share it.
class TlsSession {
public:
    enum class Progress { NeedsInput, Done, Failed };

    struct Decrypted {
        size_t size = 0;
        Progress progress = Progress::NeedsInput; // Done: the peer has said farewell
    };

    // A session that accepts only a trusted certificate for `host`; null when it cannot be set up.
    static std::unique_ptr<TlsSession> Create(const std::string& host);

    // Bytes that came from the peer.
    void Feed(std::span<const uint8_t> input);
    // Bytes that must go to the peer, in the order in which they are taken.
    std::vector<uint8_t> TakeOutput();

    Progress Handshake();
    bool Encrypt(std::span<const uint8_t> plain);
    Decrypted Decrypt(std::span<uint8_t> plain);
    void SayFarewell();

private:
    using SslPointer = std::unique_ptr<ssl_st, void (*)(ssl_st*)>;

    TlsSession(SslPointer ssl, std::string host);
    Progress Classify(int result);

    std::mutex m_lock;
    const SslPointer m_ssl;
    const std::string m_host;
    // OpenSSL tells of the end once, possibly together with the last plain text.
    Progress m_inputProgress = Progress::NeedsInput;
};

} // namespace platform
