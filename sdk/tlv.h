#pragma once

#include "common/bytes.h"

#include <cstdint>
#include <vector>

// A type and up to 65,535 bytes: the unit of OSCAR's blocks and of the history's records.
class CTlv {
public:
    static constexpr size_t kHeaderSize = 4;
    static constexpr size_t kLongestValue = 0xFFFF;

    CTlv() = default;
    // What does not fit the length field is cut off.
    explicit CTlv(uint16_t type, ByteSpan value = {});
    CTlv(uint16_t type, std::string_view value) : CTlv(type, AsBytes(value)) {}

    // Numbers are held big-endian.
    static CTlv U8(uint16_t type, uint8_t value) { return CTlv(type, ByteWriter().U8(value).Data()); }
    static CTlv U16(uint16_t type, uint16_t value) { return CTlv(type, ByteWriter().U16(value).Data()); }
    static CTlv U32(uint16_t type, uint32_t value) { return CTlv(type, ByteWriter().U32(value).Data()); }

    void Set(uint16_t type, ByteSpan value) { *this = CTlv(type, value); }

    uint16_t Type() const { return m_type; }
    ByteSpan Value() const { return m_value; }
    ByteReader Reader() const { return ByteReader(m_value); }

    bool operator==(const CTlv&) const = default;

private:
    uint16_t m_type = 0xFFFF;
    Bytes m_value;
};

// TLVs in the order in which they were added. Several may share a type.
class CTlvChain {
public:
    // Of the type and length words. Values are never reordered.
    enum class ByteOrder { BigEndian, LittleEndian };

    CTlvChain() = default;
    CTlvChain(std::initializer_list<CTlv> items) : m_items(items) {}

    void Add(CTlv tlv) { m_items.push_back(std::move(tlv)); }
    // Replaces the first of that type, or adds it.
    void Set(CTlv tlv);
    // Removes all of that type.
    void Remove(uint16_t type);
    // The first of that type, or null.
    const CTlv* Find(uint16_t type) const;

    // Appends the complete TLVs, stopping at the first that is cut short, and returns GetSize().
    size_t Parse(ByteSpan bytes);
    // The size of the serialised form.
    size_t GetSize() const;
    Bytes Serialize(ByteOrder order = ByteOrder::BigEndian) const;

    int GetCount() const { return static_cast<int>(m_items.size()); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    bool operator==(const CTlvChain&) const = default;

private:
    std::vector<CTlv> m_items;
};
