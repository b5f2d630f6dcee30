/*
 * Classifies characters and lowers text through Qt's QChar; ToLower decodes surrogate pairs first,
 * so letters above 0xFFFF are mapped whole, not as two halves.
 */
#include "platform/unicode.h"

#include <QChar>

namespace platform {

bool IsSpace(char32_t c)
{
    return QChar::isSpace(c);
}

bool IsLetterOrDigit(char32_t c)
{
    return QChar::isLetterOrNumber(c);
}

std::u16string ToLower(std::u16string_view text)
{
    std::u16string lower;
    lower.reserve(text.size());
    for (size_t pos = 0; pos < text.size();)
        WriteCodePoint(std::back_inserter(lower), QChar::toLower(NextCodePoint(text, pos)));
    return lower;
}

} // namespace platform
