#include "app/msgwnd/log/find_text.h"

#include "platform/unicode.h"

namespace {

bool IsWholeWord(std::u16string_view text, size_t start, size_t end)
{
    return (start == 0 || !platform::IsLetterOrDigit(text[start - 1])) &&
           (end == text.size() || !platform::IsLetterOrDigit(text[end]));
}

} // namespace

std::optional<size_t> FindText(std::u16string_view text, std::u16string_view pattern, FindOptions options, size_t from)
{
    if (pattern.empty())
        return std::nullopt;
    if (!options.matchCase)
        return FindText(platform::ToLower(text), platform::ToLower(pattern), {options.wholeWord, true}, from);

    for (size_t at = text.find(pattern, from); at != text.npos; at = text.find(pattern, at + 1)) {
        if (!options.wholeWord || IsWholeWord(text, at, at + pattern.size()))
            return at;
    }
    return std::nullopt;
}
