#include "protos/jabber/xml/xml_text.h"

#include <algorithm>
#include <charconv>

namespace jabber {

namespace {

struct Entity {
    char character;
    std::string_view reference;
};

constexpr Entity kEntities[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\'', "&apos;"}, {'"', "&quot;"}};

// U+FFFE and U+FFFF. A server ends the stream at either, and they can be pasted like any other character.
constexpr std::string_view kNonCharacters[] = {"\xEF\xBF\xBE", "\xEF\xBF\xBF"};

constexpr char32_t kPastUnicode = 0x110000;

// As a character of its own, a carriage return would be read as the end of a line.
constexpr std::string_view kCarriageReturn = "&#13;";

bool IsXmlCharacter(char32_t c)
{
    if (c < ' ')
        return c == '\t' || c == '\n' || c == '\r';
    return (c < 0xD800 || c > 0xDFFF) && c != 0xFFFE && c != 0xFFFF && c < kPastUnicode;
}

int DigitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The character that the reference at the start of the text names, and the length of the reference.
std::optional<std::pair<char32_t, size_t>> ReadCharacterReference(std::string_view text)
{
    const bool hex = text.starts_with("&#x");
    const size_t digits = hex ? 3 : 2;
    size_t at = digits;
    char32_t code = 0;
    for (int digit; at < text.size() && (digit = DigitValue(text[at], hex)) >= 0; ++at)
        code = std::min<char32_t>(code * (hex ? 16 : 10) + static_cast<char32_t>(digit), kPastUnicode);
    if (at == digits || !text.substr(at).starts_with(';') || !IsXmlCharacter(code))
        return std::nullopt;
    return std::pair{code, at + 1};
}

void AppendUtf8(std::string& out, char32_t c)
{
    const auto put = [&](char32_t bits) { out += static_cast<char>(bits); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | c >> 6);
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | c >> 12);
        put(0x80 | (c >> 6 & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | c >> 18);
        put(0x80 | (c >> 12 & 0x3F));
        put(0x80 | (c >> 6 & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string XmlEscape(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (const auto* entity = std::ranges::find(kEntities, c, &Entity::character); entity != std::end(kEntities))
            escaped += entity->reference;
        else if (static_cast<unsigned char>(c) >= ' ' || c == '\t' || c == '\n')
            escaped += c;
        else if (c != '\r')
            escaped += ' ';
    }
    for (const std::string_view forbidden : kNonCharacters) {
        for (size_t at = 0; (at = escaped.find(forbidden, at)) != escaped.npos;)
            escaped.replace(at, forbidden.size(), " ");
    }
    return escaped;
}

std::string XmlUnescape(std::string_view text)
{
    std::string plain;
    for (size_t at; (at = text.find('&')) != text.npos;) {
        plain += text.substr(0, at);
        text.remove_prefix(at);
        if (const auto reference = ReadCharacterReference(text)) {
            AppendUtf8(plain, reference->first);
            text.remove_prefix(reference->second);
            continue;
        }
        const auto* entity = std::ranges::find_if(kEntities, [&](auto& e) { return text.starts_with(e.reference); });
        const bool known = entity != std::end(kEntities);
        plain += known ? entity->character : '&';
        text.remove_prefix(known ? entity->reference.size() : 1);
    }
    plain += text;
    return plain;
}

std::optional<std::string> XmlReadCharacterReferences(std::string_view escaped)
{
    std::string read;
    for (size_t at; (at = escaped.find("&#")) != escaped.npos;) {
        read += escaped.substr(0, at);
        escaped.remove_prefix(at);
        const auto reference = ReadCharacterReference(escaped);
        if (!reference)
            return std::nullopt;
        const auto [character, length] = *reference;
        if (const auto* entity = std::ranges::find(kEntities, character, &Entity::character);
            entity != std::end(kEntities))
            read += entity->reference;
        else if (character == '\r')
            read += kCarriageReturn;
        else
            AppendUtf8(read, character);
        escaped.remove_prefix(length);
    }
    read += escaped;
    return read;
}

CRyvString WithDisplayLineEnds(std::u16string_view text)
{
    std::u16string result;
    for (const char16_t c : text) {
        if (c == u'\n' && !result.ends_with(u'\r'))
            result += u'\r';
        result += c;
    }
    return result;
}

std::optional<int> TakeNumber(std::string_view& text)
{
    text.remove_prefix(std::min(text.find_first_not_of(kXmlBlanks), text.size()));
    if (text.starts_with('+'))
        text.remove_prefix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{})
        return std::nullopt;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return number;
}

std::optional<std::array<int, 3>> ParseTriple(std::string_view text, char separator)
{
    std::array<int, 3> numbers{};
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            if (!text.starts_with(separator))
                return std::nullopt;
            text.remove_prefix(1);
        }
        const auto number = TakeNumber(text);
        if (!number)
            return std::nullopt;
        numbers[i] = *number;
    }
    return numbers;
}

} // namespace jabber
