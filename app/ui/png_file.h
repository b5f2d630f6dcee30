#pragma once

#include "common/bytes.h"

#include <cstdint>
#include <optional>
#include <vector>

// A decoded picture: 0xAARRGGBB with the colours premultiplied by alpha, top row first.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Takes every colour type and depth. Nothing for a file that is damaged, or far too large for a skin.
std::optional<PngImage> DecodePng(ByteSpan file);
