/*
 * Reads what the server tells of a user or of the account itself, and picks the status word and
 * the direct-connection version out of the TLVs. FindStatusWord serves both kinds of packet. When
 * it finds no word, a user's status is derived from the user class, while SelfInfoPacket passes
 * the absence on.
 */
#include "protos/tuk/wire/user_info.h"

#include "protos/tuk/wire/fields.h"
#include "protos/tuk/wire/status.h"

namespace tuk {
namespace {

constexpr uint16_t kAwayClass = 0x0020;

std::optional<uint16_t> FindStatusWord(const CTlvChain& tlvs)
{
    ByteReader in(TlvValue(tlvs, user_tlv::kStatus));
    in.Skip(2); // flags
    const uint16_t word = in.U16LE();
    // A value shorter than 2 + 2 bytes counts as no status at all, not as Online, whose word is 0.
    return in.Ok() ? std::optional(word) : std::nullopt;
}

} // namespace

std::optional<UserInfoBlock> UserInfoBlock::Unpack(ByteReader& in)
{
    const CRyvString name = NormalName(ReadName(in));
    in.Skip(2); // warning level
    const uint16_t count = in.U16();
    if (!in.Ok() || name.IsEmpty())
        return std::nullopt;
    return UserInfoBlock{name, ReadTlvs(in, count)};
}

uint16_t UserInfoBlock::GetStatusWord() const
{
    const bool away = ByteReader(TlvValue(tlvs, user_tlv::kUserClass)).U16() & kAwayClass;
    return FindStatusWord(tlvs).value_or(StatusWordFromIndex(away ? Status::Away : Status::Online));
}

std::optional<SelfInfoPacket> SelfInfoPacket::Unpack(ByteReader in)
{
    in.Skip(in.U8()); // screen name
    in.Skip(4);       // warning level, and a count that some servers get wrong
    if (!in.Ok())
        return std::nullopt;
    // With the count skipped, everything up to the end of the packet is parsed as TLVs.
    return SelfInfoPacket{FindStatusWord(ParseTlvs(in.Rest()))};
}

uint16_t ContactProtocolVersion(const CTlvChain& userInfo)
{
    ByteReader in(TlvValue(userInfo, user_tlv::kDirectConnection));
    in.Skip(9); // address, port, connection type
    return in.U16();
}

} // namespace tuk
