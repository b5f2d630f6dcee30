/*
 * Builds the bytes that a server would send, for tests to feed to an account. Bodies are put
 * together from names, TLVs and hex, wrapped by SnacFrame in a SNAC header and by Frame in a FLAP
 * header, and Join puts several frames into one delivery. Relayed works the other way round and
 * makes an incoming message out of a frame that the account wrote.
 */
#include "tests/protos/tuk/server_packets.h"

#include "tests/support/program_folder.h"

using testing_support::FromHex;

namespace server {

Bytes Join(std::initializer_list<Bytes> pieces)
{
    ByteWriter out;
    for (const Bytes& piece : pieces)
        out.Bytes(piece);
    return out.Take();
}

Bytes Chars(std::string_view text)
{
    return ToBytes(AsBytes(text));
}

Bytes Name(std::string_view name)
{
    return ByteWriter().U8(name.size()).Bytes(name).Take();
}

// The sequence number is 0 in every frame made here, and the length field has 16 bits, so the data
// must stay below 65536 bytes.
Bytes Frame(uint8_t channel, ByteSpan data)
{
    return ByteWriter().U8(0x2A).U8(channel).U16(0).U16(data.size()).Bytes(data).Take();
}

Bytes SnacFrame(SnacId id, ByteSpan body, uint32_t requestId, uint16_t flags)
{
    return Frame(2, ByteWriter().U32(static_cast<uint32_t>(id)).U16(flags).U32(requestId).Bytes(body).Data());
}

Bytes Hello()
{
    return Frame(1, FromHex("00000001"));
}

Bytes Redirect()
{
    return SnacFrame(SnacId::LoginReply,
                     CTlvChain{CTlv(1, "100"), CTlv(5, "bos.invalid:443"), CTlv(6, "cookie")}.Serialize());
}

Bytes RateInfo()
{
    // The 70 zero bytes are two classes of 35 bytes each, so both have id 0 and no window. The
    // groups that follow name classes 1 and 5, the first with the id 0004 0006 and the second
    // empty, so no group has a class to be paced by.
    return SnacFrame(SnacId::RateInfo, Join({FromHex("0002"), Bytes(70), FromHex("0001 0001 00040006 0005 0000")}));
}

Bytes OwnStatus(uint16_t wireWord)
{
    return SnacFrame(SnacId::SelfInfo, Join({Name("100"), FromHex("0000 0001"), UserInfo(wireWord).Serialize()}));
}

RosterItem Group(const CRyvString& name, uint16_t groupId)
{
    return {name, groupId, 0, ItemType::Group};
}

RosterItem Contact(const CRyvString& name, uint16_t groupId, uint16_t itemId, CTlvChain tlvs)
{
    return {name, groupId, itemId, ItemType::Contact, std::move(tlvs)};
}

RosterItem OnList(ItemType list, const CRyvString& name, uint16_t itemId)
{
    return {name, 0, itemId, list};
}

RosterItem Privacy(uint8_t mode)
{
    return {u"", 0, 900, ItemType::PrivacySettings, {CTlv::U8(0xCA, mode), CTlv::U32(0xCB, 0xFFFFFFFF)}};
}

Bytes List(std::vector<RosterItem> items, bool more)
{
    // Four zero bytes close only the last part of a list. The flag in the header says whether
    // another part follows.
    return SnacFrame(SnacId::RosterList, Join({RosterListPacket{std::move(items)}.Pack(), Bytes(more ? 0 : 4)}), 0,
                     more);
}

CTlvChain UserInfo(uint16_t wireWord, std::initializer_list<CapabilityGuid> capabilities, uint16_t version)
{
    ByteWriter guids;
    for (const CapabilityGuid& guid : capabilities)
        guids.Bytes(guid);
    // The version stands behind nine zero bytes in TLV 0x0C, and TLV 0x0D is the capabilities one
    // after another without a count.
    return {CTlv::U32(0x06, wireWord), CTlv(0x0C, ByteWriter().Zeros(9).U16(version).Data()), CTlv(0x0D, guids.Data())};
}

Bytes Arrival(std::string_view name, const CTlvChain& userInfo)
{
    return SnacFrame(SnacId::BuddyArrived,
                     ByteWriter().Bytes(Name(name)).U16(0).U16(userInfo.GetCount()).Bytes(userInfo.Serialize()).Data());
}

Bytes Departure(std::string_view name)
{
    return SnacFrame(SnacId::BuddyDeparted, Join({Name(name), Bytes(4)}));
}

namespace {

// The sender's status is a TLV 6 as well, which must not be taken for the mark of an offline message.
Bytes SenderInfo(std::string_view sender)
{
    return Join({Name(sender), FromHex("0000 0001 0006 0004 00000000")});
}

} // namespace

Bytes MessageBody(std::string_view sender, uint16_t channel, const CTlvChain& tlvs)
{
    return ByteWriter()
        .U32(0x01020304)
        .U32(0x05060708)
        .U16(channel)
        .Bytes(SenderInfo(sender))
        .Bytes(tlvs.Serialize())
        .Take();
}

CTlv PlainText(uint16_t charset, ByteSpan text)
{
    // The text is a TLV inside a TLV: charset, a zero word and the characters in 0x0101, which
    // lies with 0x0501 in the value of TLV 2.
    const CTlvChain fragments{CTlv::U8(0x0501, 1), CTlv(0x0101, ByteWriter().U16(charset).U16(0).Bytes(text).Data())};
    return CTlv(2, fragments.Serialize());
}

Bytes Message(std::string_view sender, std::string_view text)
{
    return SnacFrame(SnacId::IncomingMessage, MessageBody(sender, 1, {PlainText(0, AsBytes(text))}));
}

Bytes Relayed(std::string_view sender, const Packet& sent)
{
    ByteReader in(sent.data);
    const bool isResponse = SnacHeader::Unpack(in).value().id == SnacId::ClientResponse;
    ByteWriter body;
    // The ten bytes are the cookie (8) and the channel (2), kept as they were sent. The sender
    // then takes the place of the recipient's name, which is skipped, and the rest is copied
    // unchanged. A response gets the bare name, a message also the sender's TLVs.
    body.Bytes(in.Bytes(10)).Bytes(isResponse ? Name(sender) : SenderInfo(sender));
    in.Skip(in.U8());
    return SnacFrame(isResponse ? SnacId::ClientResponse : SnacId::IncomingMessage, body.Bytes(in.Rest()).Data());
}

Bytes Counted(std::string_view text)
{
    // The length counts the closing zero: "abc" becomes 04 00, the three letters and 00.
    return ByteWriter().U16LE(text.size() + 1).Bytes(text).U8(0).Take();
}

Bytes Meta(uint16_t type, ByteSpan data, uint16_t requestId, bool more)
{
    // The length covers what follows it: the number (4), the type (2), the request id (2) and the
    // data, so 10 bytes of data give 18. These fields are little-endian, unlike the headers around
    // them.
    const Bytes chunk = ByteWriter().U16LE(data.size() + 8).U32LE(100).U16LE(type).U16LE(requestId).Bytes(data).Take();
    return SnacFrame(SnacId::MetaReply, CTlvChain{CTlv(1, chunk)}.Serialize(), 0, more);
}

Bytes DetailsReply(uint16_t requestId, MetaSubtype subtype, ByteSpan body, bool more)
{
    return Meta(0x07DA, ByteWriter().U16LE(static_cast<uint16_t>(subtype)).Bytes(body).Data(), requestId, more);
}

Bytes OfflineMessage(uint32_t sender, std::string_view text, const Bytes& date)
{
    return Meta(0x41, ByteWriter().U32LE(sender).Bytes(date).Zeros(2).Bytes(Counted(text)).Data());
}

} // namespace server
