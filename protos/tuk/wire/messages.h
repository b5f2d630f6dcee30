#pragma once

// The messaging family. Channel 1 carries plain text, channel 2 messages that the peer's client acknowledges, and
// channel 4 those of old clients.

#include "protos/tuk/text_id.h"
#include "protos/tuk/wire/capabilities.h"
#include "protos/tuk/wire/framing.h"

#include <vector>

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

// How a message goes. Channel 2 reaches only a client that is online, and it acknowledges what it gets; channel 1
// carries the mark by which the server keeps a message for a contact who is offline.
struct MessageForm {
    bool relay = false;
    // UCS-2 on channel 1, UTF-8 on channel 2; else code page 1251.
    bool unicode = false;

    bool operator==(const MessageForm&) const = default;
};

// The best form that the recipient's client understands, and Unicode where code page 1251 cannot hold the text.
// `userInfo` is what the server last told of the recipient; channel 2 only while he is `online`.
MessageForm FormFor(const CRyvString& recipient, const CTlvChain& userInfo, bool online, const CRyvString& text);
// Each piece goes with a request id of its own, which the server's answer names.
Packet MessagePacket(MessageForm form, uint32_t requestId, MessageCookie cookie, const CRyvString& recipient,
                     const CRyvString& text);
Packet Channel1Message(uint32_t requestId, MessageCookie cookie, const CRyvString& recipient, const CRyvString& text,
                       bool unicode);
Packet Channel2Message(uint32_t requestId, MessageCookie cookie, const CRyvString& recipient, const CRyvString& text,
                       bool unicode);
// The text in pieces, in order, each of which fits one packet to this recipient in every form: so a piece that must go
// again in another form goes as it is. A piece ends between two characters, after a space or a line break where one
// leaves it more than half of what it could hold. An empty text is one empty piece.
std::vector<CRyvString> CutIntoPieces(const CRyvString& recipient, const CRyvString& text);

// The server's refusal of a message, sent under the request id of the message.
struct MessagingError {
    static constexpr uint16_t kRecipientNotLoggedOn = 0x0004;
    // With kRecipientNotLoggedOn: the server keeps no more for him.
    static constexpr uint16_t kOfflineStoreFull = 0x000F;

    uint16_t code = 0;
    uint16_t subError = 0;

    static std::optional<MessagingError> Unpack(ByteReader in);
    // Nothing for a code that has no text of its own.
    std::optional<TextId> GetText() const;
};

Packet MessageAck(const IncomingMessagePacket& message);

Packet XtrazRequest(MessageCookie cookie, const CRyvString& recipient, const CRyvString& ownName, int xStatus);
Packet XtrazResponse(const IncomingMessagePacket& request, const CRyvString& ownName, int xStatus,
                     const XStatusTexts& texts);

} // namespace tuk
