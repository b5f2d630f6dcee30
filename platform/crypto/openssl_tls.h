#pragma once

#include "platform/net/tls_session.h"

#include <memory>
#include <mutex>
#include <string>

#include <openssl/types.h>

namespace platform {

// Nothing waits under its one lock, which guards all of OpenSSL's state for the connection.
class OpenSslTls final : public TlsSession {
public:
    static std::unique_ptr<TlsSession> Create(const std::string& host);

    void Feed(std::span<const uint8_t> input) override;
    std::vector<uint8_t> TakeOutput() override;
    Progress Handshake() override;
    bool Encrypt(std::span<const uint8_t> plain) override;
    Decrypted Decrypt(std::span<uint8_t> plain) override;
    void SayFarewell() override;

private:
    using SslPointer = std::unique_ptr<SSL, void (*)(SSL*)>;

    OpenSslTls(SslPointer ssl, std::string host);
    Progress Classify(int result);

    std::mutex m_lock;
    const SslPointer m_ssl;
    const std::string m_host;
    // OpenSSL tells of the end once, possibly together with the last plain text.
    Progress m_inputProgress = Progress::NeedsInput;
};

} // namespace platform
