#pragma once

#include "platform/net/tls_session.h"

#include <array>
#include <memory>
#include <string>

namespace platform {

// What the layer needs of OpenSSL. Those libraries take over 3 MB, so they come with a module of their own, loaded when
// a password or a connection first needs it.
class Crypto {
public:
    enum class Direction { Decrypt, Encrypt };
    using Key = std::array<uint8_t, 32>;
    static constexpr size_t kNonceSize = 12;
    static constexpr size_t kTagSize = 16;

    // Null, with a line on standard error, when the module does not load.
    static const Crypto* Get();

    // AES-256-GCM. Encrypting writes the tag; decrypting checks it.
    virtual bool RunCipher(Direction direction, const Key& key, const uint8_t* nonce, std::span<const uint8_t> in,
                           uint8_t* out, uint8_t* tag) const = 0;

    // A session that accepts only a trusted certificate for `host`; null when it cannot be set up.
    virtual std::unique_ptr<TlsSession> CreateTlsSession(const std::string& host) const = 0;

protected:
    ~Crypto() = default;
};

} // namespace platform
