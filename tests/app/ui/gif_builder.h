/*
 * Builds a GIF in memory from raw LZW codes, so that tests can state exactly which codes a decoder
 * meets. The constructor writes the header and palette, Control and Add append blocks in call
 * order, and File returns the bytes with the trailer. Control must come just before the Add it
 * applies to.
 */
#pragma once

#include "common/bytes.h"

#include <algorithm>
#include <vector>

namespace testing_support {

// Writes GIF files code by code, also ones that no encoder would. The global palette has four colours.
class GifBuilder {
public:
    static constexpr uint32_t kColors[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};

    struct Frame {
        uint16_t left = 0;
        uint16_t width = 1;
        uint16_t height = 1;
        std::vector<int> codes; // Between the clear and the end code.
        uint8_t minCodeSize = 2;
    };

    GifBuilder(uint16_t width, uint16_t height)
    {
        m_out.Bytes("GIF89a").U16LE(width).U16LE(height).U8(0x81).Zeros(2);
        for (const uint32_t color : kColors)
            m_out.U8(color >> 16 & 0xFF).U16(color & 0xFFFF);
    }

    GifBuilder& Control(uint16_t hundredths, int disposal = 0, int transparent = -1)
    {
        // The low bit says whether a transparent index is given: disposal 1 with index 3 gives 1
        // << 2 | 1 = 5, while -1 leaves the bit clear.
        m_out.U16(0x21F9).U8(4).U8(disposal << 2 | (transparent >= 0)).U16LE(hundredths).U8(transparent).U8(0);
        return *this;
    }

    GifBuilder& Add(const Frame& frame)
    {
        m_out.U8(0x2C).U16LE(frame.left).U16LE(0).U16LE(frame.width).U16LE(frame.height).U8(0).U8(frame.minCodeSize);
        const Bytes data = Pack(frame);
        for (ByteReader rest(data); !rest.AtEnd();) {
            // A GIF data block holds at most 255 bytes; the zero length after the loop ends the
            // chain.
            const size_t length = std::min<size_t>(rest.Remaining(), 255);
            m_out.U8(length).Bytes(rest.Bytes(length));
        }
        m_out.U8(0);
        return *this;
    }

    // Works on a copy of the writer, so more frames can be added afterwards.
    Bytes File() const { return ByteWriter(m_out).U8(0x3B).Take(); }

private:
    static Bytes Pack(const Frame& frame)
    {
        Bytes data;
        size_t bitCount = 0;
        int size = frame.minCodeSize + 1;
        const auto put = [&](int code) {
            for (int bit = 0; bit < size; ++bit, ++bitCount) {
                // Codes are packed from the lowest bit up and may straddle bytes; resize adds a
                // zero byte only when a new one begins.
                data.resize(bitCount / 8 + 1);
                data.back() |= (code >> bit & 1) << bitCount % 8;
            }
        };

        const int clear = 1 << frame.minCodeSize;
        put(clear);
        // Starts at the end code, because the first code after a clear defines no entry. With
        // minCodeSize 2 it goes 5, 6, 7, 8, so the fourth code is the first of 4 bits. Widths stop
        // growing at 12.
        int nextFree = clear + 1;
        for (const int code : frame.codes) {
            put(code);
            if (++nextFree == 1 << size && size < 12)
                ++size;
        }
        put(clear + 1);
        return data;
    }

    ByteWriter m_out;
};

} // namespace testing_support
