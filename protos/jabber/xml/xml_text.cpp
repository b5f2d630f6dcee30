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
        const auto* entity = std::ranges::find_if(kEntities, [&](auto& e) { return text.starts_with(e.reference); });
        const bool known = entity != std::end(kEntities);
        plain += known ? entity->character : '&';
        text.remove_prefix(known ? entity->reference.size() : 1);
    }
    plain += text;
    return plain;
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
