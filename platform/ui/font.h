#pragma once

#include "platform/ui/types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum : int32_t { FW_NORMAL = 400, FW_BOLD = 700 };

// Describes a font, with every field of the stored record. Height, weight, the three styles and the face count.
struct LOGFONT {
    int32_t lfHeight = 0; // Pixels: the cell's height, or when negative the characters'. 0 is the system font's.
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    std::u16string lfFaceName; // A face that is not installed stands for the system font's.

    friend bool operator==(const LOGFONT&, const LOGFONT&) = default;
};

// A font and its measurements, for the main thread. Copies are cheap and share their caches.
class Font {
public:
    // The system font, in which controls and a fresh DC write.
    Font() = default;
    explicit Font(const LOGFONT& description);

    int Height() const;
    int ExternalLeading() const;

    // The size of the text as one line. An empty text still has the font's height.
    SIZE GetTextExtent(std::u16string_view text) const;

    // The width of every prefix, in linear time: size() + 1 values, the first 0. A surrogate pair's whole width
    // is counted at its first half, so a line that overflows breaks before the pair. CR and LF have no width.
    std::vector<int> GetPrefixExtents(std::u16string_view text) const;

    struct Impl;
    Impl& Native() const;

private:
    std::shared_ptr<Impl> m_impl;
};

// The installed families, with "Tahoma" (the name under which the system font is stored) among them.
std::vector<std::u16string> EnumFontFamilies();
