#include "protos/tuk/wire/framing.h"

#include <utility>

namespace tuk {
namespace {

constexpr uint8_t kStartMarker = 0x2A;
constexpr uint16_t kExtraBlockFlag = 0x8000;

} // namespace

std::optional<FlapHeader> FlapHeader::Unpack(ByteReader& in)
{
    const uint8_t marker = in.U8();
    const FlapHeader header{FlapChannel{in.U8()}, in.U16(), in.U16()};
    if (!in.Ok() || marker != kStartMarker)
        return std::nullopt;
    return header;
}

void FlapHeader::Pack(ByteWriter& out) const
{
    out.U8(kStartMarker).U8(static_cast<uint8_t>(channel)).U16(sequence).U16(dataLength);
}

std::optional<SnacHeader> SnacHeader::Unpack(ByteReader& in)
{
    const SnacHeader header{SnacId{in.U32()}, in.U16(), in.U32()};
    if (header.flags & kExtraBlockFlag)
        in.Skip(in.U16());
    if (!in.Ok())
        return std::nullopt;
    return header;
}

void SnacHeader::Pack(ByteWriter& out) const
{
    out.U32(static_cast<uint32_t>(id)).U16(flags).U32(requestId);
}

Bytes Packet::Pack(uint16_t sequence) const
{
    ByteWriter out;
    FlapHeader{channel, sequence, static_cast<uint16_t>(data.size())}.Pack(out);
    return out.Bytes(data).Take();
}

Packet Snac(SnacId id, uint32_t requestId, ByteSpan body)
{
    ByteWriter out;
    SnacHeader{id, 0, requestId}.Pack(out);
    return {FlapChannel::Snac, out.Bytes(body).Take()};
}

Packet Snac(SnacId id, ByteSpan body)
{
    return Snac(id, static_cast<uint32_t>(id) & 0xFFFF, body);
}

void ReceiveBuffer::Append(ByteSpan bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

std::optional<Frame> ReceiveBuffer::Next()
{
    ByteReader in(ByteSpan(m_bytes).subspan(m_consumed));
    if (in.Remaining() >= FlapHeader::kSize) {
        const auto header = FlapHeader::Unpack(in);
        m_broken = !header;
        if (header && in.Remaining() >= header->dataLength) {
            m_consumed += FlapHeader::kSize + header->dataLength;
            return Frame{header->channel, ToBytes(in.Bytes(header->dataLength))};
        }
    }
    // The rest moves to the front once for a burst of frames, not once for each.
    if (m_consumed > 0)
        m_bytes = Bytes(m_bytes.begin() + std::exchange(m_consumed, 0), m_bytes.end());
    return std::nullopt;
}

} // namespace tuk
