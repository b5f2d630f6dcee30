/*
 * Converts text between UTF-16 and the 8-bit encodings one code point at a time. ReadUtf8 does the
 * strict parsing for both Decode and IsUtf8: the first puts a replacement where it fails, the
 * second stops there. Any code page but UTF-8 is handled as 1251.
 */
#include "platform/code_page.h"

#include "platform/cp1251.h"
#include "platform/unicode.h"

#include <optional>

namespace platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Reads the sequence at `pos`, or nothing for a broken one, which consumes only its valid beginning, so the next
// character is kept.
std::optional<char32_t> ReadUtf8(std::string_view bytes, size_t& pos)
{
    const auto lead = static_cast<unsigned char>(bytes[pos++]);
    if (lead < 0x80)
        return lead;
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only begin over-long forms, and
    // leads above 0xF4 would pass U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4)
        return std::nullopt;

    int trailing = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // Keeps the lead's payload bits: for 0xE2, trailing is 2, the mask is 0x0F and c starts as 2.
    char32_t c = lead & (0x3F >> trailing);
    // The second byte's range rules out over-long forms, surrogates and what lies beyond U+10FFFF.
    unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    // The narrowed range holds for the second byte alone; later ones may be anything from 0x80 to
    // 0xBF.
    for (; trailing > 0; --trailing, low = 0x80, high = 0xBF) {
        // The end of the input counts as a zero byte, which is below every range, so a cut-off
        // sequence is broken.
        const unsigned byte = pos < bytes.size() ? static_cast<unsigned char>(bytes[pos]) : 0;
        if (byte < low || byte > high)
            return std::nullopt;
        c = c << 6 | (byte & 0x3F);
        ++pos;
    }
    return c;
}

char32_t NextUtf8(std::string_view bytes, size_t& pos)
{
    return ReadUtf8(bytes, pos).value_or(kReplacement);
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    // A surrogate on its own has no UTF-8 form.
    if (c >= 0xD800 && c <= 0xDFFF)
        c = kReplacement;
    const int trailing = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    // The shift leaves the length marker in the low byte: 0xC0, 0xE0 or 0xF0 for 1, 2 or 3
    // trailing bytes. U+20AC becomes E2 82 AC.
    out += static_cast<char>(0xFF80 >> trailing | c >> 6 * trailing);
    for (int shift = 6 * (trailing - 1); shift >= 0; shift -= 6)
        out += static_cast<char>(0x80 | (c >> shift & 0x3F));
}

} // namespace

std::u16string Decode(std::string_view bytes, CodePage codePage)
{
    // No encoding gives more units than it has bytes.
    std::u16string text(bytes.size(), u'\0');
    char16_t* out = text.data();
    for (size_t pos = 0; pos < bytes.size();) {
        const char32_t c = codePage == CodePage::Utf8 ? NextUtf8(bytes, pos) : FromCp1251(bytes[pos++]);
        out = WriteCodePoint(out, c);
    }
    // Sequences of several bytes give fewer units than bytes, so the unused end is cut off.
    text.resize(out - text.data());
    return text;
}

bool IsUtf8(std::string_view bytes)
{
    for (size_t pos = 0; pos < bytes.size();) {
        if (!ReadUtf8(bytes, pos))
            return false;
    }
    return true;
}

std::string Encode(std::u16string_view text, CodePage codePage)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const char32_t c = NextCodePoint(text, pos);
        if (codePage == CodePage::Utf8)
            AppendUtf8(bytes, c);
        else
            bytes += ToCp1251(c).value_or('?');
    }
    return bytes;
}

} // namespace platform
