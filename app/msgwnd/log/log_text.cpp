/*
 * Turns a text into a row of running pixel offsets and finds character borders in it. Measure
 * fills the offsets part by part from the left, and Width is the difference of two of them. Next
 * and Previous count a unit of zero width as part of the character before it, so they need a
 * measured text.
 */
#include "app/msgwnd/log/log_text.h"

#include <algorithm>

#include "platform/unicode.h"

namespace {

constexpr char16_t kZeroWidthJoiner = u'\u200D';

// Covers tab, CR and LF as well as the Unicode line and paragraph separators.
bool IsLayoutControl(char16_t c)
{
    return c < u' ' || c == u'\u2028' || c == u'\u2029';
}

} // namespace

int CLogText::Measure(ILogHost& host, LogFont font, TextRange range)
{
    const LogTextExtents measured = host.Measure(font, Printable(range));
    // One entry more than there are characters, because Width also reads the offset at the end of
    // the text.
    m_extents.resize(m_text.size() + 1);
    // Widths come back relative to the part measured. If the text before it is 50 wide, an x of 7
    // is stored as 57.
    const int origin = m_extents[range.start];
    std::ranges::transform(measured.widths, m_extents.begin() + range.start, [origin](int x) { return origin + x; });
    return measured.height;
}

// Looks one unit back, so `index` must be at least 1 and below the length.
bool CLogText::ContinuesCharacter(size_t index) const
{
    const char16_t previous = m_text[index - 1];
    const char16_t current = m_text[index];
    // Controls are settled before the width test, else a CR, which has no width, would join the
    // letter before it.
    if (IsLayoutControl(previous) || IsLayoutControl(current))
        return previous == u'\r' && current == u'\n';
    return platform::SplitsPair(m_text, index) || previous == kZeroWidthJoiner || Width({index, index + 1}) == 0;
}

size_t CLogText::Next(size_t index) const
{
    do
        ++index;
    while (index < m_text.size() && ContinuesCharacter(index));
    return index;
}

// `index` must be above zero, since it is lowered before the first test.
size_t CLogText::Previous(size_t index) const
{
    do
        --index;
    while (index > 0 && ContinuesCharacter(index));
    return index;
}

std::u16string CLogText::Printable(TextRange range) const
{
    // Replaces units but never adds or removes one, so offsets into the copy match those in the
    // range.
    std::u16string text(Slice(range));
    for (char16_t& c : text) {
        if (IsLayoutControl(c) && c != u'\r')
            c = u' ';
    }
    return text;
}
