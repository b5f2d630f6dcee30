/*
 * Turns roster items, acknowledgements and authorization messages into wire bytes and back. The
 * Unpack functions read fields in wire order and ask the reader's Ok() only after the reads,
 * giving nullopt if it fails. The packet builders write a body and wrap it with Snac.
 * RosterItem::Pack serves both the whole list and a single edit, so a change to its field order
 * has to be matched in RosterItem::Unpack.
 */
#include "protos/tuk/wire/roster_packets.h"

#include "protos/tuk/wire/fields.h"

#include <algorithm>

namespace tuk {

std::optional<RosterItem> RosterItem::Unpack(ByteReader& in)
{
    RosterItem item;
    item.name = ReadLongText(in);
    item.groupId = in.U16();
    item.itemId = in.U16();
    item.type = ItemType{in.U16()};
    item.tlvs.Parse(in.Bytes(in.U16()));
    if (!in.Ok())
        return std::nullopt;
    return item;
}

void RosterItem::Pack(ByteWriter& out) const
{
    WriteLongText(out, name);
    // The U16 ahead of the TLVs is what Unpack takes as their length in bytes, so it must match
    // what Serialize gives.
    out.U16(groupId).U16(itemId).U16(static_cast<uint16_t>(type)).U16(tlvs.GetSize()).Bytes(tlvs.Serialize());
}

CRyvString RosterItem::GetAlias() const
{
    return DecodeText(TlvValue(tlvs, item_tlv::kAlias), CodePage::Utf8);
}

std::optional<RosterListPacket> RosterListPacket::Unpack(ByteReader in)
{
    in.Skip(1); // version
    const uint16_t count = in.U16();
    if (!in.Ok())
        return std::nullopt;

    RosterListPacket list;
    // With a count of 5 and the third item cut short, the list comes back with 2 items and no sign
    // of the loss.
    while (list.items.size() < count) {
        auto item = RosterItem::Unpack(in);
        if (!item)
            break;
        list.items.push_back(std::move(*item));
    }
    return list;
}

Bytes RosterListPacket::Pack() const
{
    // The count on the wire has 16 bits, so items past 65535 are left out and the count still
    // matches what follows.
    const size_t count = std::min<size_t>(items.size(), UINT16_MAX);
    ByteWriter out;
    out.U8(0).U16(count);
    for (const RosterItem& item : std::span(items).first(count))
        item.Pack(out);
    return out.Take();
}

std::optional<RosterAckPacket> RosterAckPacket::Unpack(ByteReader in)
{
    const RosterAckPacket ack{RosterResult{in.U16()}};
    return in.Ok() ? std::optional(ack) : std::nullopt;
}

std::optional<AuthRequestIn> AuthRequestIn::Unpack(ByteReader in)
{
    // Braces evaluate their initializers from left to right, so the name is read before the
    // reason. Arguments of a function call would have no such order.
    const AuthRequestIn request{ReadName(in), ReadLongText(in)};
    return in.Ok() && !request.screenName.IsEmpty() ? std::optional(request) : std::nullopt;
}

std::optional<AuthReplyIn> AuthReplyIn::Unpack(ByteReader in)
{
    const AuthReplyIn reply{ReadName(in), in.U8() != 0};
    return in.Ok() ? std::optional(reply) : std::nullopt;
}

Packet RosterRequest()
{
    return Snac(SnacId::RosterRequest, 0x00010004);
}

Packet RosterEditPacket(SnacId edit, uint32_t requestId, const RosterItem& item)
{
    ByteWriter body;
    item.Pack(body);
    return Snac(edit, requestId, body.Data());
}

Packet AuthRequestOut(const CRyvString& screenName, const CRyvString& reason)
{
    ByteWriter body;
    WriteName(body, screenName, CodePage::Utf8);
    WriteLongText(body, reason);
    return Snac(SnacId::AuthRequestOut, body.U16(0).Data());
}

Packet AuthReplyOut(uint32_t requestId, const CRyvString& screenName, bool accept)
{
    ByteWriter body;
    WriteName(body, screenName, CodePage::Utf8);
    body.U8(accept);
    WriteLongText(body, {}); // reason
    return Snac(SnacId::AuthReplyOut, requestId, body.Data());
}

} // namespace tuk
