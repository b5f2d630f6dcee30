#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "common/array.h"
#include "sdk/records.h"

// The lines of a history as its tests and its fuzz target compare them.
namespace history_lines {

// Kind, icon, name, time text and text: a notice holds what happened as its name and which message as its time text.
using Line = std::tuple<LineKind, int, CRyvString, CRyvString, CRyvString>;

inline std::vector<Line> LinesOf(const CRyvArray<MessageLine>& lines)
{
    std::vector<Line> fields;
    for (const MessageLine& line : lines)
        fields.emplace_back(line.kind, line.stateIcon, line.name, line.timeText, line.text);
    return fields;
}

// The text's length, and its first characters with all but printable ASCII as code units: a text of many thousand
// characters is told by its length.
inline std::string Quoted(const CRyvString& text)
{
    constexpr int kShown = 40;
    std::string quoted = std::to_string(text.GetLength()) + " characters \"";
    for (int i = 0; i < std::min(text.GetLength(), kShown); ++i) {
        const char16_t unit = text.At(i);
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, unit >= 0x20 && unit < 0x7F ? "%c" : "\\u%04X", unit);
        quoted += escaped;
    }
    return quoted + (text.GetLength() > kShown ? "\"..." : "\"");
}

inline std::string Told(const std::vector<Line>& lines, size_t i)
{
    if (i >= lines.size())
        return "no line";
    const auto& [kind, icon, name, timeText, text] = lines[i];
    return "kind " + std::to_string(static_cast<int>(kind)) + ", icon " + std::to_string(icon) + ", " + Quoted(name) +
           ", " + Quoted(timeText) + ", " + Quoted(text);
}

// Nothing where the lines are those expected; else the first line where they part, and how.
inline std::string Difference(const std::vector<Line>& actual, const std::vector<Line>& expected)
{
    if (actual == expected)
        return "";
    size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    const auto count = [](size_t n) { return std::to_string(n) + (n == 1 ? " line" : " lines"); };
    const std::string counts =
        actual.size() == expected.size() ? "" : count(actual.size()) + ", not " + count(expected.size()) + "; ";
    return counts + "line " + std::to_string(i) + " is " + Told(actual, i) + ", not " + Told(expected, i);
}

} // namespace history_lines
