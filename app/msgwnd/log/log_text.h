#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/msgwnd/log/log_host.h"

struct TextRange {
    size_t start = 0;
    size_t end = 0;

    bool IsEmpty() const { return start >= end; }
    size_t Length() const { return end - start; }
    bool operator==(const TextRange&) const = default;
};

// The text of one block, and how far from its start each character stands when all of it is set in one row.
class CLogText {
public:
    CLogText() = default;
    explicit CLogText(std::u16string text) : m_text(std::move(text)) {}

    std::u16string_view All() const { return m_text; }
    std::u16string_view Slice(TextRange range) const { return All().substr(range.start, range.Length()); }
    size_t Length() const { return m_text.size(); }
    char16_t operator[](size_t index) const { return m_text[index]; }

    // Measures the characters from `range.start` on, which those before it must have been, and gives their height.
    int Measure(ILogHost& host, LogFont font, TextRange range);
    int Width(TextRange range) const { return m_extents[range.end] - m_extents[range.start]; }

    // The end of the character at `index`. A surrogate pair, a CR LF and a letter with its marks each count as one.
    size_t Next(size_t index) const;
    // The start of the character that ends at `index`.
    size_t Previous(size_t index) const;

    // The characters as they are measured and drawn, one for one: a CR has no width, other controls are blanks.
    std::u16string Printable(TextRange range) const;

private:
    bool ContinuesCharacter(size_t index) const;

    std::u16string m_text;
    std::vector<int> m_extents;
};
