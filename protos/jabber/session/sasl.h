#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace jabber {

// All in UTF-8.
struct Credentials {
    std::string user;
    std::string domain;
    std::string password;
};

// What a response of RFC 2831 is made of, for the first challenge and qop=auth.
struct DigestMd5Fields {
    std::string user;
    std::string realm;
    std::string password;
    std::string nonce;
    std::string clientNonce;
    std::string digestUri;
};

// The response's 32 hexadecimal digits for "AUTHENTICATE"; for an empty method, the proof that the server gives back.
std::string DigestMd5Response(const DigestMd5Fields& fields, std::string_view method);

// One login. The texts that go in and out are in Base64, as on the wire.
class SaslMechanism {
public:
    explicit SaslMechanism(Credentials credentials) : m_credentials(std::move(credentials)) {}
    virtual ~SaslMechanism() = default;

    virtual std::string_view Name() const = 0;
    virtual std::optional<std::string> InitialResponse() { return std::nullopt; }
    virtual std::optional<std::string> Respond(std::string_view /*challenge*/) { return std::nullopt; }
    // Whether to believe the server's word, which came with this text, that we are logged in.
    virtual bool AcceptSuccess(std::string_view /*text*/) { return true; }

protected:
    const Credentials m_credentials;
};

class SaslPlain final : public SaslMechanism {
public:
    static constexpr std::string_view kName = "PLAIN";

    using SaslMechanism::SaslMechanism;

    std::string_view Name() const override { return kName; }
    std::optional<std::string> InitialResponse() override;
};

// RFC 2831. The server has to prove that it knows the password too, in a second challenge or with its success.
class SaslDigestMd5 final : public SaslMechanism {
public:
    static constexpr std::string_view kName = "DIGEST-MD5";

    using SaslMechanism::SaslMechanism;

    std::string_view Name() const override { return kName; }
    std::optional<std::string> Respond(std::string_view challenge) override;
    bool AcceptSuccess(std::string_view text) override;

private:
    void CheckProof(std::string_view text);

    // Empty until the first challenge is answered.
    std::string m_expectedProof;
    // The server has one try.
    std::optional<bool> m_proven;
};

} // namespace jabber
