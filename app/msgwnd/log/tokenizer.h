#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/msgwnd/log/log_host.h"
#include "app/msgwnd/log/log_text.h"

struct SegmentRecord {
    enum class Kind { Smiley, Text, Link };

    TextRange range;
    Kind kind = Kind::Text;
    int smiley = -1; // its index in the pack

    bool operator==(const SegmentRecord&) const = default;
};

// Makes every line break a CR LF and drops those at the end. A lone CR stays.
std::u16string NormalizeLineEnds(std::u16string_view text);

// Cuts a text into segments that cover it in order. Where it holds more smilies than the host allows, those that come
// first in the pack win.
std::vector<SegmentRecord> TokenizeMessage(std::u16string_view text, const ILogHost& host);

// Turns the first `count` smilies back into text.
void ConvertSmiliesToText(std::vector<SegmentRecord>& segments, size_t count);
