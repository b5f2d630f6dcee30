#pragma once

#include <string>
#include <string_view>

// Case and character classes by Unicode's rules, whatever the locale.
namespace platform {

constexpr bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Whether cutting the text at `pos` would split a surrogate pair.
constexpr bool SplitsPair(std::u16string_view text, size_t pos)
{
    return pos > 0 && pos < text.size() && IsHighSurrogate(text[pos - 1]) && IsLowSurrogate(text[pos]);
}

// Reads the character at `pos` and steps over it. A surrogate without its partner is returned as it is.
constexpr char32_t NextCodePoint(std::u16string_view text, size_t& pos)
{
    const char32_t first = text[pos++];
    return SplitsPair(text, pos) ? 0x10000 + ((first - 0xD800) << 10) + (text[pos++] - 0xDC00) : first;
}

// Writes one or two units and returns the position behind them.
template <class Out>
constexpr Out WriteCodePoint(Out out, char32_t c)
{
    if (c >= 0x10000) {
        *out++ = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        c = 0xDC00 + (c & 0x3FF);
    }
    *out++ = static_cast<char16_t>(c);
    return out;
}

bool IsSpace(char32_t c);
bool IsLetterOrDigit(char32_t c);

// Character for character, so positions in the result are positions in the text.
std::u16string ToLower(std::u16string_view text);

} // namespace platform
