#pragma once

#include "common/bytes.h"

#include <array>
#include <cstdint>
#include <vector>

// Smilies are small. These limits keep a hostile file from taking the memory that its header asks for.
inline constexpr int kMaxGifSide = 1024;
inline constexpr size_t kMaxGifPixels = 8 << 20; // of all frames together, decoded or composed
inline constexpr size_t kMaxGifFrames = 1024;

// What becomes of a frame when the next one is drawn. Other values clear the picture too.
enum class GifDisposal : uint8_t { Unspecified = 0, Keep = 1, Clear = 2, RestorePrevious = 3 };

// 0xFFRRGGBB. It is always complete, so that every index has a colour: black beyond the file's own table.
using GifPalette = std::array<uint32_t, 256>;

// One image of a file, as decoded.
struct CGifFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int transparent = -1; // palette index
    int delay = 0;        // milliseconds
    GifDisposal disposal = GifDisposal::Unspecified;
    GifPalette palette{};
    std::vector<uint8_t> pixels; // palette indexes, top row first
};

struct CGifImage {
    int width = 0;
    int height = 0;
    std::vector<CGifFrame> frames;
};

// The frames of a GIF file that can be decoded; damaged ones are left out. No frames give a size of 0 x 0.
CGifImage LoadGif(ByteSpan file);

// The whole picture as it looks while each frame is shown: 0xFFRRGGBB, or 0 where it is transparent, top row first.
std::vector<std::vector<uint32_t>> ComposeGifFrames(const CGifImage& image);
