#pragma once

#include <string>
#include <string_view>

// The 8-bit encodings of files and peers. The system's own code page is taken to be 1251.
enum class CodePage { Ansi = 0, Cp1251 = 1251, Utf8 = 65001 };

namespace platform {

// What does not convert is replaced (by U+FFFD, or by '?' in code page 1251); the rest of the text survives.
std::u16string Decode(std::string_view bytes, CodePage codePage);
std::string Encode(std::u16string_view text, CodePage codePage);
// Whether every sequence is whole and in its shortest form.
bool IsUtf8(std::string_view bytes);

inline std::u16string FromUtf8(std::string_view bytes)
{
    return Decode(bytes, CodePage::Utf8);
}

inline std::string ToUtf8(std::u16string_view text)
{
    return Encode(text, CodePage::Utf8);
}

} // namespace platform
