#pragma once

#include <cstddef>
#include <optional>

#include "app/msgwnd/log/log_text.h"

struct LineBreak {
    size_t end = 0;
    bool wordTooWide = false; // the line's first word passed the edge
};

// Finds where a line ends that starts at `start` and must stay narrower than `room`: after the last word that fits,
// with the blanks behind it however far they reach, or after a line feed. Only a word that is wider than the line alone
// is cut, before the character or picture that passes the edge, and a line always takes at least one of them. It is
// given the line's pieces in order until it can tell.
class LineBreaker {
public:
    LineBreaker(const CLogText& text, size_t start, int room)
        : m_text(text), m_start(start), m_wordStart(start), m_room(room)
    {
    }

    // The character or cluster [at, end), as `CLogText::Next` steps.
    std::optional<LineBreak> TakeCharacter(size_t at, size_t end);
    // Something that stands as one, such as a smiley.
    std::optional<LineBreak> TakePicture(size_t at, size_t end, int width);

private:
    std::optional<LineBreak> Overflow(size_t at, size_t end, bool picture) const;

    const CLogText& m_text;
    size_t m_start;
    size_t m_wordStart;
    int m_room;
    int m_used = 0;
};

// Where a line of `range`, which holds no smiley, ends.
LineBreak BreakPlainLine(const CLogText& text, TextRange range, int room);
