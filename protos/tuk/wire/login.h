#pragma once

// Signing on and off: channels 1 and 4, and the authorization server's family.

#include "common/md5.h"
#include "protos/tuk/text_id.h"
#include "protos/tuk/wire/framing.h"

namespace tuk {

inline constexpr uint16_t kDefaultPort = 5190;

// The error code of a login reply or a sign-off; 0 is none.
struct LoginError {
    uint16_t code = 0;

    explicit operator bool() const { return code != 0; }
    // Nothing for a code that we do not know.
    std::optional<TextId> GetText() const;
    // The only errors that trying again later can cure.
    bool IsRateLimit() const { return code == 24 || code == 29; }
};

struct FlapHelloPacket {
    static std::optional<FlapHelloPacket> Unpack(ByteReader in);
};

struct SignOffPacket {
    LoginError error;
    uint16_t reason = 0;

    static SignOffPacket Unpack(ByteReader in);
    TextId GetReasonText() const { return reason == 1 ? TextId::UsedElsewhere : TextId::ServerError; }
};

struct AuthKeyReply {
    Bytes key;

    static std::optional<AuthKeyReply> Unpack(ByteReader in);
};

struct LoginReplyPacket {
    CRyvString bosHost;
    uint32_t bosPort = 0;
    Bytes cookie;
    LoginError error;

    static LoginReplyPacket Unpack(ByteReader in);
};

// What is kept of a password. The servers know only its first eight characters.
CMD5::Digest PasswordDigest(const CRyvString& password);

Packet VersionFrame();
Packet CookieSignOn(ByteSpan cookie);
Packet AuthKeyRequest(const CRyvString& screenName);
Packet Md5LoginRequest(const CRyvString& screenName, ByteSpan key, const CMD5::Digest& passwordDigest);

} // namespace tuk
