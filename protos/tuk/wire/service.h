#pragma once

// Starting up a session, and what the account announces of itself.

#include "protos/tuk/wire/framing.h"
#include "protos/tuk/wire/status.h"

namespace tuk {

// How the server counts the SNACs of one class against us. The level is an average of the milliseconds between
// them, taken over `window` SNACs; below `limit` the server drops them, below `disconnect` it cuts us off.
struct RateClass {
    uint16_t id = 0;
    uint32_t window = 0;
    uint32_t clearLevel = 0;
    uint32_t alertLevel = 0;
    uint32_t limitLevel = 0;
    uint32_t disconnectLevel = 0;
    uint32_t level = 0;
    uint32_t maxLevel = 0;

    static RateClass Read(ByteReader& in);
};

struct RateInfoPacket {
    // The SNACs that count against one class.
    struct Group {
        uint16_t classId = 0;
        std::vector<SnacId> members;
    };

    std::vector<RateClass> classes;
    // In the order received, which is the order of their acknowledgement.
    std::vector<Group> groups;

    static std::optional<RateInfoPacket> Unpack(ByteReader in);
};

// The server tells how a class stands now.
struct RateNoticePacket {
    uint16_t code = 0;
    RateClass rateClass;

    static std::optional<RateNoticePacket> Unpack(ByteReader in);
};

Packet FamilyVersionsRequest();
Packet RateAck(const RateInfoPacket& rates);
Packet RosterRightsRequest();
Packet BuddyRightsRequest();
Packet IcbmParams(uint16_t channel, uint32_t flags);
Packet ClientReady();

Packet SetStatusPacket(uint32_t requestId, Status status);

// The capabilities announced while starting up.
Packet FullLocationInfo();
// Those announced from then on, with the X-status unless it is 0. Each list replaces the one before.
Packet LocationInfo(int xStatus);

} // namespace tuk
