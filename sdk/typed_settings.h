#pragma once

#include "common/bytes.h"
#include "common/string.h"

#include <cstdint>
#include <optional>

namespace Services {

// What a number getter makes of a value whose length is not the number's.
enum class OtherLength {
    // It reads the first bytes, or 0 when there are too few.
    Accepted,
    Refused,
};

// Typed values by owner and key, on top of two operations on bytes. A getter gives nothing for a missing key, so the
// caller supplies the default; a setter creates the key, and replaces a value of any type. Any thread may call them.
template <class Owner, OtherLength kOtherLength>
class ITypedSettings {
public:
    using Key = std::u16string_view;

    virtual std::optional<Bytes> GetData(Owner owner, Key key) = 0;
    virtual void SetData(Owner owner, Key key, ByteSpan value) = 0;

    std::optional<CRyvString> GetString(Owner owner, Key key)
    {
        const auto value = GetData(owner, key);
        return value ? std::optional(CRyvString::FromUtf8(*value)) : std::nullopt;
    }
    std::optional<uint32_t> GetInt32(Owner owner, Key key) { return GetNumber(owner, key, &ByteReader::U32LE); }
    std::optional<uint16_t> GetInt16(Owner owner, Key key) { return GetNumber(owner, key, &ByteReader::U16LE); }
    std::optional<uint8_t> GetInt8(Owner owner, Key key) { return GetNumber(owner, key, &ByteReader::U8); }

    void SetString(Owner owner, Key key, const CRyvString& value) { SetData(owner, key, AsBytes(value.ToUtf8())); }
    void SetInt32(Owner owner, Key key, uint32_t value) { SetData(owner, key, ByteWriter().U32LE(value).Data()); }
    void SetInt16(Owner owner, Key key, uint16_t value) { SetData(owner, key, ByteWriter().U16LE(value).Data()); }
    void SetInt8(Owner owner, Key key, uint8_t value) { SetData(owner, key, ByteWriter().U8(value).Data()); }

protected:
    ~ITypedSettings() = default;

private:
    template <class T>
    std::optional<T> GetNumber(Owner owner, Key key, T (ByteReader::*read)())
    {
        const auto value = GetData(owner, key);
        if (!value || (kOtherLength == OtherLength::Refused && value->size() != sizeof(T)))
            return std::nullopt;
        ByteReader in(*value);
        return (in.*read)();
    }
};

} // namespace Services
