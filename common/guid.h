#pragma once

#include "common/string.h"

#include <array>
#include <cstdint>

// Identifies a service, an event source, a protocol kind or a settings section.
struct RYV_GUID {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    std::array<uint8_t, 8> data4{};

    // "{7D874B0A-D93B-4D4D-B748-026FEB4ECCE0}"
    CRyvString GetString() const;
    // Reads that form in either case, up to the first field that does not fit it. A text of another length is ignored.
    void SetString(std::u16string_view text);

    // The stored form, in which the three numbers are little-endian.
    std::array<uint8_t, 16> GetBytes() const;

    bool operator==(const RYV_GUID&) const = default;
    // By the stored form, which is not the order of the texts.
    std::strong_ordering operator<=>(const RYV_GUID& other) const { return GetBytes() <=> other.GetBytes(); }
};
