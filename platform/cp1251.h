#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

// Code page 1251, character by character. The language files are converted with it while they compile.
namespace platform {

// It has these at 0x80 to 0xBF, and the Russian alphabet in order from 0xC0.
inline constexpr std::u16string_view kCp1251Signs =
    u"ЂЃ‚ѓ„…†‡€‰Љ‹ЊЌЋЏђ‘’“”•–—\x98™љ›њќћџ\xA0ЎўЈ¤Ґ¦§Ё©Є«¬\xAD®Ї°±Ііґµ¶·ё№є»јЅѕї";
static_assert(kCp1251Signs.size() == 0x40);

constexpr char16_t FromCp1251(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    return byte < 0xC0 ? kCp1251Signs[byte - 0x80] : static_cast<char16_t>(u'А' + (byte - 0xC0));
}

constexpr std::optional<char> ToCp1251(char32_t c)
{
    if (c < 0x80)
        return static_cast<char>(c);
    if (c >= u'А' && c <= u'я')
        return static_cast<char>(0xC0 + (c - u'А'));
    const size_t index = c <= 0xFFFF ? kCp1251Signs.find(static_cast<char16_t>(c)) : kCp1251Signs.npos;
    if (index == kCp1251Signs.npos)
        return std::nullopt;
    return static_cast<char>(0x80 + index);
}

// Whether every character of the text has a byte here, so that converting replaces none. No character beyond U+FFFF
// has one, so the text can be taken unit by unit.
constexpr bool Cp1251Holds(std::u16string_view text)
{
    return std::ranges::all_of(text, [](char16_t unit) { return ToCp1251(unit).has_value(); });
}

} // namespace platform
