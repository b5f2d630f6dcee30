/*
 * Builds the packets that start a session and announce the account's status and capabilities, and
 * reads the server's rate limits. The builders fill a ByteWriter or a TLV chain and hand the bytes
 * to Snac. Rate data goes the other way and then back: RateInfoPacket::Unpack collects classes and
 * groups, and RateAck answers with the class ids of those groups.
 */
#include "protos/tuk/wire/service.h"

#include "protos/tuk/wire/capabilities.h"
#include "protos/tuk/wire/user_info.h"

namespace tuk {
namespace {

// FamilyVersionsRequest and ClientReady both walk this table, so the two name the same families,
// with the same versions and in the same order.
constexpr struct {
    Family family;
    uint16_t version;
} kFamilyVersions[] = {
    {Family::Plugins, 1}, {Family::Service, 4}, {Family::Roster, 4},     {Family::Location, 1},
    {Family::Buddy, 1},   {Family::Meta, 1},    {Family::Messaging, 1},  {Family::Invitation, 1},
    {Family::Privacy, 1}, {Family::Lookup, 1},  {Family::Statistics, 1},
};

constexpr CapabilityGuid kFullCapabilities[] = {
    Capability("caTyping"),      Capability("caTukRelay"),    Capability("caTukBI"),        Capability("caUnification"),
    Capability("caUTF8support"), Capability("caRTFsupport"),  Capability("caShortSupport"), Capability("capXSStatuses"),
    Capability("caFTSend"),      Capability("caRouteFinder"), Capability("caTukVoiceChat"), Capability("caXtraz"),
};

// This is no subset of the full list: caRyvPDA stands only here, while caTyping and caUnification,
// among others, stand only there. After LocationInfo those are no longer announced.
constexpr CapabilityGuid kShortCapabilities[] = {
    Capability("caShortSupport"), Capability("caRouteFinder"), Capability("caTukRelay"),
    Capability("caUTF8support"),  Capability("caXtraz"),       Capability("caRyvPDA"),
};

// The GUIDs are joined end to end in a single TLV, without a count. An X-status is simply one more
// GUID at the end, and 0 adds none.
Packet AnnounceCapabilities(std::span<const CapabilityGuid> capabilities, int xStatus)
{
    ByteWriter guids;
    for (const CapabilityGuid& guid : capabilities)
        guids.Bytes(guid);
    if (xStatus != 0)
        guids.Bytes(XStatusTable::GuidOf(xStatus));
    return Snac(SnacId::LocationInfo, CTlvChain{CTlv(0x0005, guids.Data())}.Serialize());
}

} // namespace

// Does not test the reader itself. Both callers ask Ok() afterwards and drop the result if a read
// failed.
RateClass RateClass::Read(ByteReader& in)
{
    RateClass rates;
    rates.id = in.U16();
    rates.window = in.U32();
    rates.clearLevel = in.U32();
    rates.alertLevel = in.U32();
    rates.limitLevel = in.U32();
    rates.disconnectLevel = in.U32();
    rates.level = in.U32();
    rates.maxLevel = in.U32();
    // A class takes 2 + 7 * 4 + 5 = 35 bytes. Without this skip the next class in a RateInfoPacket
    // would be read 5 bytes too early.
    in.Skip(4 + 1); // the time since the class's last SNAC, and its state
    return rates;
}

std::optional<RateInfoPacket> RateInfoPacket::Unpack(ByteReader in)
{
    RateInfoPacket rates;
    // One count serves both runs: 5 means five classes and, behind them all, five groups, each
    // with a member count of its own.
    const uint16_t count = in.U16();
    // Asking Ok() on each turn ends the loop after the read that fails, so a count of 65535 in a
    // short packet does not add 65535 entries.
    for (int i = 0; i < count && in.Ok(); ++i)
        rates.classes.push_back(RateClass::Read(in));
    for (int i = 0; i < count && in.Ok(); ++i) {
        Group& group = rates.groups.emplace_back();
        group.classId = in.U16();
        const uint16_t members = in.U16();
        for (int member = 0; member < members && in.Ok(); ++member)
            group.members.push_back(SnacId{in.U32()});
    }
    if (!in.Ok())
        return std::nullopt;
    return rates;
}

std::optional<RateNoticePacket> RateNoticePacket::Unpack(ByteReader in)
{
    RateNoticePacket notice;
    notice.code = in.U16();
    notice.rateClass = RateClass::Read(in);
    if (!in.Ok())
        return std::nullopt;
    return notice;
}

Packet FamilyVersionsRequest()
{
    ByteWriter body;
    for (const auto& [family, version] : kFamilyVersions)
        body.U16(static_cast<uint16_t>(family)).U16(version);
    return Snac(SnacId::FamilyVersionsRequest, body.Data());
}

// Takes the ids from the groups and not from the classes, and relies on Unpack having kept their
// order.
Packet RateAck(const RateInfoPacket& rates)
{
    ByteWriter body;
    for (const RateInfoPacket::Group& group : rates.groups)
        body.U16(group.classId);
    return Snac(SnacId::RateAck, body.Data());
}

Packet RosterRightsRequest()
{
    return Snac(SnacId::RosterRightsRequest, CTlvChain{CTlv::U16(0x000B, 0x000F)}.Serialize());
}

Packet BuddyRightsRequest()
{
    return Snac(SnacId::BuddyRightsRequest, CTlvChain{CTlv::U16(0x0005, 3)}.Serialize());
}

Packet IcbmParams(uint16_t channel, uint32_t flags)
{
    constexpr uint16_t kLongestMessage = 8000;
    constexpr uint16_t kHighestWarningLevel = 999;

    ByteWriter body;
    // The body comes to 2 + 4 + 2 + 2 + 2 + 4 = 16 bytes.
    body.U16(channel).U32(flags).U16(kLongestMessage);
    body.U16(kHighestWarningLevel).U16(kHighestWarningLevel); // of the sender, of the receiver
    body.U32(0);                                              // no pause between messages
    return Snac(SnacId::IcbmParams, body.Data());
}

Packet ClientReady()
{
    constexpr uint16_t kToolId = 0x0110;
    constexpr uint16_t kToolVersion = 0x164F;

    ByteWriter body;
    // Each family takes four 16-bit values here, against two in FamilyVersionsRequest, so the 11
    // rows make 88 bytes.
    for (const auto& [family, version] : kFamilyVersions)
        body.U16(static_cast<uint16_t>(family)).U16(version).U16(kToolId).U16(kToolVersion);
    return Snac(SnacId::ClientReady, body.Data());
}

Packet SetStatusPacket(uint32_t requestId, Status status)
{
    constexpr uint16_t kStatusFlags = 0x1000;

    // We take no direct connections, but peers read the version to choose their message channel.
    ByteWriter direct;
    // The version has to stand behind exactly 4 + 4 + 1 = 9 bytes, where ContactProtocolVersion
    // looks for it. The whole block is 37 bytes long.
    direct.U32(0).U32(0).U8(4); // address, port, connection type
    direct.U16(11).U32(0);      // version, cookie
    direct.U32(0x338B).U32(1).Zeros(14);

    // The status word goes low byte first, behind the two bytes of flags: Away, 0x0100, is written
    // as 00 01. A status without a word would go out as 0xFFFF.
    const CTlvChain tlvs{
        CTlv(user_tlv::kStatus, ByteWriter().U16(kStatusFlags).U16LE(StatusWordFromIndex(status)).Data()),
        CTlv::U16(0x0008, 0),
        CTlv(user_tlv::kDirectConnection, direct.Data()),
        CTlv::U16(0x001F, 0),
    };
    return Snac(SnacId::SetStatus, requestId, tlvs.Serialize());
}

Packet FullLocationInfo()
{
    return AnnounceCapabilities(kFullCapabilities, 0);
}

Packet LocationInfo(int xStatus)
{
    return AnnounceCapabilities(kShortCapabilities, xStatus);
}

} // namespace tuk
