#pragma once

// The messaging family. Channel 1 carries plain text, channel 2 messages that the peer's client acknowledges, and
// channel 4 those of old clients.

#include "protos/tuk/wire/capabilities.h"
#include "protos/tuk/wire/framing.h"

namespace tuk {

// The peer echoes it in its acknowledgement.
struct MessageCookie {
    uint32_t messageId = 0;
    // With 0 here, a response acknowledges nothing.
    uint32_t random = 0;
};

struct IncomingMessagePacket {
    MessageCookie cookie;
    CRyvString sender; // in normal form
    // Empty when there is none, or when it does not fit its lengths.
    CRyvString text;
    // When the server took it, for a message that it kept while we were away.
    std::optional<uint32_t> storedAt;
    // For an XTraz request, the sequence word that the answer repeats.
    std::optional<uint16_t> xtrazSequence;

    static std::optional<IncomingMessagePacket> Unpack(ByteReader in);
};

struct ClientResponsePacket {
    enum class Kind { Nothing, XStatusAnswer, Acknowledgement };

    MessageCookie cookie;
    CRyvString sender; // in normal form
    Kind kind = Kind::Nothing;
    XStatusTexts xStatus;

    static std::optional<ClientResponsePacket> Unpack(ByteReader in);
};

// Without `unicode` (UCS-2 on channel 1, UTF-8 on channel 2) the text goes in code page 1251.
Packet Channel1Message(MessageCookie cookie, const CRyvString& recipient, const CRyvString& text, bool unicode);
Packet Channel2Message(MessageCookie cookie, const CRyvString& recipient, const CRyvString& text, bool unicode);
// In the best form that the recipient's client understands, and in Unicode where code page 1251 cannot hold the text.
// `userInfo` is null for one who is offline.
Packet MessageFor(MessageCookie cookie, const CRyvString& recipient, const CTlvChain* userInfo, const CRyvString& text);
Packet MessageAck(const IncomingMessagePacket& message);

Packet XtrazRequest(MessageCookie cookie, const CRyvString& recipient, const CRyvString& ownName, int xStatus);
Packet XtrazResponse(const IncomingMessagePacket& request, const CRyvString& ownName, int xStatus,
                     const XStatusTexts& texts);

} // namespace tuk
