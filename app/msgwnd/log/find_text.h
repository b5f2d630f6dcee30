#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

struct FindOptions {
    bool wholeWord = false;
    bool matchCase = false;
};

// The index of the first match that starts at `from` or later.
std::optional<size_t> FindText(std::u16string_view text, std::u16string_view pattern, FindOptions options,
                               size_t from = 0);
