/*
 * Converts an identifier between its numbers, its text in braces and its 16 stored bytes. Reading
 * takes one field after another off the front of the text; the first that does not fit stops it,
 * and that field and those after it keep their old values.
 */
#include "common/guid.h"

#include "common/packer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

// 32 digits, four hyphens and two braces.
constexpr size_t kTextLength = 38;

// Takes the separator and one field off the front of the text.
template <class T>
bool TakeField(std::string_view& text, std::string_view separator, T& field)
{
    constexpr size_t kDigits = 2 * sizeof(T);
    if (!text.starts_with(separator) || text.size() < separator.size() + kDigits)
        return false;
    const char* first = text.data() + separator.size();
    T value = 0;
    // from_chars stops at the first character that is no hex digit, so an end short of the full
    // width means a bad field.
    if (std::from_chars(first, first + kDigits, value, 16).ptr != first + kDigits)
        return false;
    field = value;
    text.remove_prefix(separator.size() + kDigits);
    return true;
}

} // namespace

CRyvString RYV_GUID::GetString() const
{
    char text[kTextLength + 1];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1, data2, data3,
                  data4[0], data4[1], data4[2], data4[3], data4[4], data4[5], data4[6], data4[7]);
    return CRyvString::FromUtf8(text);
}

void RYV_GUID::SetString(std::u16string_view text)
{
    if (text.size() != kTextLength)
        return;
    const std::string chars = platform::ToUtf8(text);
    std::string_view rest = chars;
    bool fits = TakeField(rest, "{", data1) && TakeField(rest, "-", data2) && TakeField(rest, "-", data3);
    // The eight bytes are written as two and then six, so a hyphen precedes bytes 0 and 2.
    for (size_t i = 0; fits && i < data4.size(); ++i)
        fits = TakeField(rest, i == 0 || i == 2 ? "-" : "", data4[i]);
}

std::array<uint8_t, 16> RYV_GUID::GetBytes() const
{
    std::array<uint8_t, 16> bytes;
    CPacker::Pack32LE(&bytes[0], data1);
    CPacker::Pack16LE(&bytes[4], data2);
    CPacker::Pack16LE(&bytes[6], data3);
    std::copy(data4.begin(), data4.end(), &bytes[8]);
    return bytes;
}
