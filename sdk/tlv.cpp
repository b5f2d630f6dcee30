/*
 * Keeps type-length-value items in insertion order and converts them to and from bytes. Parse
 * reads big-endian headers, which the default Serialize also writes, and the serialised form has
 * exactly GetSize() bytes.
 */
#include "sdk/tlv.h"

#include <algorithm>

CTlv::CTlv(uint16_t type, ByteSpan value)
    : m_type(type), m_value(ToBytes(value.first(std::min(value.size(), kLongestValue))))
{
}

void CTlvChain::Set(CTlv tlv)
{
    const auto found = std::ranges::find(m_items, tlv.Type(), &CTlv::Type);
    if (found == m_items.end())
        Add(std::move(tlv));
    else
        *found = std::move(tlv);
}

void CTlvChain::Remove(uint16_t type)
{
    std::erase_if(m_items, [type](const CTlv& tlv) { return tlv.Type() == type; });
}

const CTlv* CTlvChain::Find(uint16_t type) const
{
    const auto found = std::ranges::find(m_items, type, &CTlv::Type);
    return found == m_items.end() ? nullptr : &*found;
}

size_t CTlvChain::Parse(ByteSpan bytes)
{
    for (ByteReader in(bytes); !in.AtEnd();) {
        const uint16_t type = in.U16();
        const ByteSpan value = in.Bytes(in.U16());
        // Checked after the type, length and value are read, so a header or value that runs past
        // the end adds nothing.
        if (in.Ok())
            m_items.emplace_back(type, value);
    }
    // Counts the items held before the call too, so it is not the number of bytes read.
    return GetSize();
}

size_t CTlvChain::GetSize() const
{
    size_t size = 0;
    for (const CTlv& tlv : m_items)
        size += CTlv::kHeaderSize + tlv.Value().size();
    return size;
}

Bytes CTlvChain::Serialize(ByteOrder order) const
{
    ByteWriter out;
    for (const CTlv& tlv : m_items) {
        if (order == ByteOrder::BigEndian)
            out.U16(tlv.Type()).U16(tlv.Value().size());
        else
            out.U16LE(tlv.Type()).U16LE(tlv.Value().size());
        out.Bytes(tlv.Value());
    }
    return out.Take();
}
