#pragma once

#include "common/bytes.h"

#include <optional>

namespace tuk {

enum class FlapChannel : uint8_t { SignOn = 1, Snac = 2, SignOff = 4 };

// The family in the high word, the subtype in the low one.
enum class SnacId : uint32_t {
    ClientReady = 0x0001'0002,
    ServerFamilies = 0x0001'0003,
    RateRequest = 0x0001'0006,
    RateInfo = 0x0001'0007,
    RateAck = 0x0001'0008,
    RateNotice = 0x0001'000A,
    ServerPause = 0x0001'000B,
    SelfInfoRequest = 0x0001'000E,
    SelfInfo = 0x0001'000F,
    FamilyVersionsRequest = 0x0001'0017,
    FamilyVersionsReply = 0x0001'0018,
    SetStatus = 0x0001'001E,

    LocationRightsRequest = 0x0002'0002,
    LocationRights = 0x0002'0003,
    LocationInfo = 0x0002'0004,

    BuddyRightsRequest = 0x0003'0002,
    BuddyArrived = 0x0003'000B,
    BuddyDeparted = 0x0003'000C,

    MessagingError = 0x0004'0001,
    IcbmParams = 0x0004'0002,
    IcbmParamsRequest = 0x0004'0004,
    OutgoingMessage = 0x0004'0006,
    IncomingMessage = 0x0004'0007,
    ClientResponse = 0x0004'000B,
    ServerAck = 0x0004'000C,

    PrivacyRightsRequest = 0x0009'0002,

    RosterRightsRequest = 0x0013'0002,
    RosterRequest = 0x0013'0004,
    RosterList = 0x0013'0006,
    RosterActivate = 0x0013'0007,
    RosterAdd = 0x0013'0008,
    RosterUpdate = 0x0013'0009,
    RosterDelete = 0x0013'000A,
    RosterAck = 0x0013'000E,
    RosterEditStart = 0x0013'0011,
    RosterEditEnd = 0x0013'0012,
    AuthRequestOut = 0x0013'0018,
    AuthRequestIn = 0x0013'0019,
    AuthReplyOut = 0x0013'001A,
    AuthReplyIn = 0x0013'001B,

    MetaRequest = 0x0015'0002,
    MetaReply = 0x0015'0003,

    Md5Login = 0x0017'0002,
    LoginReply = 0x0017'0003,
    AuthKeyRequest = 0x0017'0006,
    AuthKeyReply = 0x0017'0007,
};

enum class Family : uint16_t {
    Service = 0x01,
    Location = 0x02,
    Buddy = 0x03,
    Messaging = 0x04,
    Invitation = 0x06,
    Privacy = 0x09,
    Lookup = 0x0A,
    Statistics = 0x0B,
    Roster = 0x13,
    Meta = 0x15,
    Auth = 0x17,
    Plugins = 0x22,
};

struct FlapHeader {
    static constexpr size_t kSize = 6;

    FlapChannel channel{};
    uint16_t sequence = 0;
    uint16_t dataLength = 0;

    // Nothing when the start marker is wrong or the header is cut short.
    static std::optional<FlapHeader> Unpack(ByteReader& in);
    void Pack(ByteWriter& out) const;
};

struct SnacHeader {
    SnacId id{};
    uint16_t flags = 0;
    uint32_t requestId = 0;

    // Leaves `in` at the body, behind any extra block.
    static std::optional<SnacHeader> Unpack(ByteReader& in);
    void Pack(ByteWriter& out) const;

    Family GetFamily() const { return static_cast<Family>(static_cast<uint32_t>(id) >> 16); }
    // Further replies to the same request follow.
    bool HasMore() const { return flags & 1; }
};

// A frame to be sent, short of its sequence number.
struct Packet {
    static constexpr size_t kLongestFrame = 4096;

    FlapChannel channel{};
    Bytes data;

    bool Fits() const { return FlapHeader::kSize + data.size() <= kLongestFrame; }
    Bytes Pack(uint16_t sequence) const;
};

Packet Snac(SnacId id, uint32_t requestId, ByteSpan body = {});
// A request that is never told apart from its like carries its subtype as its id.
Packet Snac(SnacId id, ByteSpan body = {});

// Sequence numbers run up to and including 0x8000.
constexpr uint16_t SequenceAfter(uint16_t sequence)
{
    return sequence == 0x8000 ? 0 : sequence + 1;
}

struct Frame {
    FlapChannel channel{};
    Bytes data;
};

// Cuts the stream into frames, however it arrives.
class ReceiveBuffer {
public:
    void Append(ByteSpan bytes);
    // Nothing while the next frame is incomplete, and nothing once the stream is broken.
    std::optional<Frame> Next();
    // Something other than a frame stands where one should begin.
    bool IsBroken() const { return m_broken; }

private:
    Bytes m_bytes;
    size_t m_consumed = 0;
    bool m_broken = false;
};

} // namespace tuk
