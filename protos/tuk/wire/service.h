#pragma once

// Starting up a session, and what the account announces of itself.

#include "protos/tuk/wire/framing.h"
#include "protos/tuk/wire/status.h"

namespace tuk {

// We do not limit our rate, so of the classes only the ids to acknowledge are kept.
struct RateInfoPacket {
    std::vector<uint16_t> groupIds;

    static std::optional<RateInfoPacket> Unpack(ByteReader in);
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
