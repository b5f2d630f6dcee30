#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// The client's side of TLS, from memory to memory. It never touches a socket and never waits, so a reader and a writer
// can share it.
class TlsSession {
public:
    enum class Progress { NeedsInput, Done, Failed };

    struct Decrypted {
        size_t size = 0;
        Progress progress = Progress::NeedsInput; // Done: the peer has said farewell
    };

    virtual ~TlsSession() = default;

    // Bytes that came from the peer.
    virtual void Feed(std::span<const uint8_t> input) = 0;
    // Bytes that must go to the peer, in the order in which they are taken.
    virtual std::vector<uint8_t> TakeOutput() = 0;

    virtual Progress Handshake() = 0;
    virtual bool Encrypt(std::span<const uint8_t> plain) = 0;
    virtual Decrypted Decrypt(std::span<uint8_t> plain) = 0;
    virtual void SayFarewell() = 0;
};

} // namespace platform
