#pragma once

#include "common/packer.h"
#include "common/string.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

inline ByteSpan AsBytes(std::string_view chars)
{
    return {reinterpret_cast<const uint8_t*>(chars.data()), chars.size()};
}

inline std::string_view AsChars(ByteSpan bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline Bytes ToBytes(ByteSpan bytes)
{
    return {bytes.begin(), bytes.end()};
}

// The one way to read bytes that came from outside. A read that does not fit gives zero or nothing, and so does every
// read after it: a parser reads all its fields and then asks Ok() once. Numbers are big-endian unless named LE.
class ByteReader {
public:
    explicit ByteReader(ByteSpan bytes) : m_rest(bytes) {}

    bool Ok() const { return m_ok; }
    size_t Remaining() const { return m_rest.size(); }
    bool AtEnd() const { return m_rest.empty(); }

    ByteSpan Bytes(size_t count)
    {
        if (count > m_rest.size()) {
            m_ok = false;
            m_rest = {};
            return {};
        }
        const ByteSpan taken = m_rest.first(count);
        m_rest = m_rest.subspan(count);
        return taken;
    }
    ByteSpan Rest() { return Bytes(Remaining()); }
    void Skip(size_t count) { Bytes(count); }

    uint8_t U8() { return Number(CPacker::Unpack8); }
    uint16_t U16() { return Number(CPacker::Unpack16); }
    uint32_t U32() { return Number(CPacker::Unpack32); }
    uint16_t U16LE() { return Number(CPacker::Unpack16LE); }
    uint32_t U32LE() { return Number(CPacker::Unpack32LE); }

    CRyvString Text(size_t count, CodePage codePage) { return {Bytes(count), codePage}; }
    CRyvString Utf8(size_t count) { return Text(count, CodePage::Utf8); }

private:
    template <class T>
    T Number(T (*unpack)(const uint8_t*))
    {
        const ByteSpan bytes = Bytes(sizeof(T));
        return bytes.empty() ? 0 : unpack(bytes.data());
    }

    ByteSpan m_rest;
    bool m_ok = true;
};

// Builds a stored or wire form field by field. Numbers are big-endian unless named LE.
class ByteWriter {
public:
    ByteWriter& U8(uint8_t value) { return Number(CPacker::Pack8, value); }
    ByteWriter& U16(uint16_t value) { return Number(CPacker::Pack16, value); }
    ByteWriter& U32(uint32_t value) { return Number(CPacker::Pack32, value); }
    ByteWriter& U16LE(uint16_t value) { return Number(CPacker::Pack16LE, value); }
    ByteWriter& U32LE(uint32_t value) { return Number(CPacker::Pack32LE, value); }

    ByteWriter& Bytes(ByteSpan bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    ByteWriter& Bytes(std::string_view chars) { return Bytes(AsBytes(chars)); }
    ByteWriter& Zeros(size_t count)
    {
        m_bytes.resize(m_bytes.size() + count);
        return *this;
    }

    size_t Size() const { return m_bytes.size(); }
    const ::Bytes& Data() const { return m_bytes; }
    ::Bytes Take() { return std::move(m_bytes); }

private:
    template <class T>
    ByteWriter& Number(void (*pack)(uint8_t*, T), T value)
    {
        Zeros(sizeof(T));
        pack(&m_bytes[m_bytes.size() - sizeof(T)], value);
        return *this;
    }

    ::Bytes m_bytes;
};
