#pragma once

// The server-stored list, and authorization.

#include "protos/tuk/wire/framing.h"
#include "sdk/tlv.h"

namespace tuk {

enum class ItemType : uint16_t {
    Contact = 0,
    Group = 1,
    Visible = 2,
    Invisible = 3,
    PrivacySettings = 4,
    Ignore = 14,
};

namespace item_tlv {

inline constexpr uint16_t kAwaitingAuthorization = 0x0066;
inline constexpr uint16_t kPrivacyMode = 0x00CA;
inline constexpr uint16_t kVisibilityMask = 0x00CB;
inline constexpr uint16_t kAlias = 0x0131;

} // namespace item_tlv

struct RosterItem {
    CRyvString name;
    // A group's own id. 0 for the master group, and for what stands in no group.
    uint16_t groupId = 0;
    // 0 for a group.
    uint16_t itemId = 0;
    ItemType type = ItemType::Contact;
    CTlvChain tlvs;

    static std::optional<RosterItem> Unpack(ByteReader& in);
    void Pack(ByteWriter& out) const;

    // Empty when it has none.
    CRyvString GetAlias() const;
    bool AwaitsAuthorization() const { return tlvs.Find(item_tlv::kAwaitingAuthorization); }
    // The master group is never shown.
    bool IsUserGroup() const { return type == ItemType::Group && groupId != 0; }

    bool operator==(const RosterItem&) const = default;
};

// A part of the list; also the form in which the list is cached.
struct RosterListPacket {
    std::vector<RosterItem> items;

    // Stops at the first item that is cut short.
    static std::optional<RosterListPacket> Unpack(ByteReader in);
    Bytes Pack() const;
};

enum class RosterResult : uint16_t {
    Done = 0,
    NotFound = 2,
    AlreadyExists = 3,
    Failed = 10,
    LimitExceeded = 12,
    WrongNetwork = 13,
    AuthorizationRequired = 14,
};

struct RosterAckPacket {
    RosterResult result{};

    static std::optional<RosterAckPacket> Unpack(ByteReader in);
};

struct AuthRequestIn {
    CRyvString screenName;
    CRyvString reason;

    static std::optional<AuthRequestIn> Unpack(ByteReader in);
};

struct AuthReplyIn {
    CRyvString screenName;
    bool accepted = false;

    static std::optional<AuthReplyIn> Unpack(ByteReader in);
};

Packet RosterRequest();
// `edit` is RosterAdd, RosterUpdate or RosterDelete.
Packet RosterEditPacket(SnacId edit, uint32_t requestId, const RosterItem& item);
Packet AuthRequestOut(const CRyvString& screenName, const CRyvString& reason);
Packet AuthReplyOut(uint32_t requestId, const CRyvString& screenName, bool accept);

} // namespace tuk
