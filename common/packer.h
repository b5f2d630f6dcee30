#pragma once

#include "common/string.h"

#include <cstdint>
#include <span>

// Numbers in and out of raw memory, big-endian unless named LE. The caller answers for the room;
// ByteReader and ByteWriter do that for everybody else.
class CPacker {
public:
    static void Pack8(uint8_t* to, uint8_t value) { to[0] = value; }
    static void Pack16(uint8_t* to, uint16_t value)
    {
        to[0] = value >> 8;
        to[1] = value & 0xFF;
    }
    static void Pack16LE(uint8_t* to, uint16_t value)
    {
        to[0] = value & 0xFF;
        to[1] = value >> 8;
    }
    static void Pack32(uint8_t* to, uint32_t value)
    {
        Pack16(to, value >> 16);
        Pack16(to + 2, value & 0xFFFF);
    }
    static void Pack32LE(uint8_t* to, uint32_t value)
    {
        Pack16LE(to, value & 0xFFFF);
        Pack16LE(to + 2, value >> 16);
    }

    static uint8_t Unpack8(const uint8_t* from) { return from[0]; }
    static uint16_t Unpack16(const uint8_t* from) { return from[0] << 8 | from[1]; }
    static uint16_t Unpack16LE(const uint8_t* from) { return from[1] << 8 | from[0]; }
    static uint32_t Unpack32(const uint8_t* from) { return uint32_t{Unpack16(from)} << 16 | Unpack16(from + 2); }
    static uint32_t Unpack32LE(const uint8_t* from) { return uint32_t{Unpack16LE(from + 2)} << 16 | Unpack16LE(from); }

    // A dump of sixteen bytes a line, each line beginning with a line break.
    static CRyvString ToString(std::span<const uint8_t> bytes);
};

// Two lower-case digits a byte.
std::string ToHex(std::span<const uint8_t> bytes);
