#pragma once

#include "sdk/tlv.h"

#include <optional>

namespace tuk {

namespace user_tlv {

inline constexpr uint16_t kUserClass = 0x0001;
inline constexpr uint16_t kStatus = 0x0006;
inline constexpr uint16_t kDirectConnection = 0x000C;
inline constexpr uint16_t kCapabilities = 0x000D;
inline constexpr uint16_t kShortCapabilities = 0x0019;

} // namespace user_tlv

// What the server tells of a user: in an arrival, in a departure, and ahead of a message.
struct UserInfoBlock {
    CRyvString screenName; // in normal form
    CTlvChain tlvs;

    // Leaves `in` behind the block. Of TLVs that are cut short, the complete ones are kept.
    static std::optional<UserInfoBlock> Unpack(ByteReader& in);
    uint16_t GetStatusWord() const;
};

// The same of the account itself.
struct SelfInfoPacket {
    std::optional<uint16_t> statusWord;

    static std::optional<SelfInfoPacket> Unpack(ByteReader in);
};

// The version of the direct-connection protocol that a contact announces; 0 for none.
uint16_t ContactProtocolVersion(const CTlvChain& userInfo);

} // namespace tuk
