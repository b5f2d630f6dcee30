#include "protos/tuk/wire/login.h"

#include "protos/tuk/wire/fields.h"

namespace tuk {
namespace {

constexpr uint32_t kProtocolVersion = 1;

constexpr uint16_t kScreenNameTlv = 0x0001;
constexpr uint16_t kBosAddressTlv = 0x0005;
constexpr uint16_t kCookieTlv = 0x0006;
constexpr uint16_t kErrorTlv = 0x0008;
constexpr uint16_t kReasonTlv = 0x0009;

// Servers put these very bytes into their own digest.
constexpr std::string_view kLoginSalt = "AOL Instant Messenger (SM)";

uint16_t TlvWord(const CTlvChain& tlvs, uint16_t type)
{
    return ByteReader(TlvValue(tlvs, type)).U16();
}

} // namespace

std::optional<TextId> LoginError::GetText() const
{
    // The texts of codes 1 to 30 stand in that order.
    if (code >= 1 && code <= 30)
        return TextId{static_cast<int>(TextId::InvalidLogin) + code - 1};
    if (code == 32)
        return TextId::InvalidSecurId;
    if (code == 34)
        return TextId::SuspendedForAge;
    return std::nullopt;
}

std::optional<FlapHelloPacket> FlapHelloPacket::Unpack(ByteReader in)
{
    if (in.U32() != kProtocolVersion || !in.AtEnd())
        return std::nullopt;
    return FlapHelloPacket{};
}

SignOffPacket SignOffPacket::Unpack(ByteReader in)
{
    const CTlvChain tlvs = ParseTlvs(in.Rest());
    return {{TlvWord(tlvs, kErrorTlv)}, TlvWord(tlvs, kReasonTlv)};
}

std::optional<AuthKeyReply> AuthKeyReply::Unpack(ByteReader in)
{
    const ByteSpan key = in.Bytes(in.U16());
    if (!in.Ok())
        return std::nullopt;
    return AuthKeyReply{ToBytes(key)};
}

LoginReplyPacket LoginReplyPacket::Unpack(ByteReader in)
{
    LoginReplyPacket reply;
    const CTlvChain tlvs = ParseTlvs(in.Rest());
    int recognised = 0;
    for (const CTlv& tlv : tlvs) {
        if (tlv.Type() == kBosAddressTlv) {
            const CRyvString address = DecodeText(tlv.Value(), CodePage::Ansi);
            const int colon = address.Find(0, u":");
            reply.bosHost = colon < 0 ? address : address.Left(colon);
            reply.bosPort = colon < 0 ? kDefaultPort : address.Substring(colon + 1).Uint();
        } else if (tlv.Type() == kCookieTlv) {
            reply.cookie = ToBytes(tlv.Value());
        } else if (tlv.Type() != kScreenNameTlv) {
            continue;
        }
        ++recognised;
    }
    // Beside a complete redirect, an error code is only advice.
    if (recognised < 3)
        reply.error = {TlvWord(tlvs, kErrorTlv)};
    return reply;
}

CMD5::Digest PasswordDigest(const CRyvString& password)
{
    return CMD5::Hash(password.Left(8).GetBuffer(CodePage::Ansi));
}

Packet VersionFrame()
{
    return {FlapChannel::SignOn, ByteWriter().U32(kProtocolVersion).Take()};
}

Packet CookieSignOn(ByteSpan cookie)
{
    const CTlvChain tlvs{CTlv(kCookieTlv, cookie)};
    return {FlapChannel::SignOn, ByteWriter().U32(kProtocolVersion).Bytes(tlvs.Serialize()).Take()};
}

Packet AuthKeyRequest(const CRyvString& screenName)
{
    return Snac(SnacId::AuthKeyRequest, 0, CTlvChain{CTlv(kScreenNameTlv, screenName.ToUtf8())}.Serialize());
}

Packet Md5LoginRequest(const CRyvString& screenName, ByteSpan key, const CMD5::Digest& passwordDigest)
{
    const CTlvChain tlvs{
        CTlv(kScreenNameTlv, screenName.ToUtf8()),
        CTlv(0x0025, CMD5::Hash(ByteWriter().Bytes(key).Bytes(passwordDigest).Bytes(kLoginSalt).Data())),
        CTlv(0x004C), // the password went in as a digest
        CTlv(0x0003, std::string_view("Tuk Client")),
        CTlv::U16(0x0016, 266),   // client id
        CTlv::U16(0x0017, 6),     // major version
        CTlv::U16(0x0018, 5),     // minor version
        CTlv::U16(0x0019, 0),     // lesser version
        CTlv::U16(0x001A, 104),   // build
        CTlv::U32(0x0014, 30005), // distribution
        CTlv(0x0015),
        CTlv(0x000F, std::string_view("en")),
        CTlv(0x000E, std::string_view("us")),
    };
    return Snac(SnacId::Md5Login, 0, tlvs.Serialize());
}

} // namespace tuk
