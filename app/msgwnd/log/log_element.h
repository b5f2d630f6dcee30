#pragma once

#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "app/msgwnd/log/find_text.h"
#include "app/msgwnd/log/log_host.h"

enum class TCaretMove { Current, NextChar, PrevChar, LineStart, LineEnd, EntryUp, EntryDown };

// An element's answer about the caret: where it now stands, or through which end it has left.
struct CaretPlace {
    enum class State { None, Inside, BeforeStart, PastEnd };

    static CaretPlace At(POINT point) { return {State::Inside, point}; }
    static CaretPlace BeforeStart() { return {State::BeforeStart}; }
    static CaretPlace PastEnd() { return {State::PastEnd}; }

    bool IsInside() const { return state == State::Inside; }
    bool IsBeforeStart() const { return state == State::BeforeStart; }
    bool IsPastEnd() const { return state == State::PastEnd; }

    State state = State::None;
    POINT point{}; // the caret's top
};

// Placing the caret at these puts it at the start and at the end of any element.
inline constexpr POINT kBeforeAll{INT_MIN / 4, INT_MIN / 4};
inline constexpr POINT kAfterAll{INT_MAX / 4, INT_MAX / 4};

// The part of one row that lies between two points in reading order.
struct RowSpan {
    // Nothing when both points are on the same side of the rows of `box`.
    static std::optional<RowSpan> Between(POINT a, POINT b, const RECT& box);

    int from = 0;
    int to = 0;
};

// Things that share a row differ in height. This moves a point that is anywhere in the rows of `band` into those of
// `box`, so that each of them takes it for a point on its own row.
POINT SnapToRow(POINT point, const RECT& band, const RECT& box);

// Anything with a place in a message log. Coordinates are the document's; elements live on the main thread.
class CLogElement {
public:
    CLogElement() = default;
    CLogElement(CLogElement&&) = default;
    CLogElement& operator=(CLogElement&&) = default;
    virtual ~CLogElement() = default;

    const RECT& GetRect() const { return m_rect; }

    virtual void Draw(ILogPainter& painter) const = 0;

    // Marks what lies between the two points, and unmarks the rest.
    virtual void Select(POINT a, POINT b) = 0;
    virtual void ClearSelection() = 0;
    virtual void AppendSelectedText(std::u16string& text) const = 0;

    // The address of the link under the point.
    virtual std::optional<std::u16string> GetLinkAt(POINT) const { return std::nullopt; }

    // Puts the caret nearest the point. An element without text refuses it.
    virtual CaretPlace PlaceCaret(POINT at) = 0;
    virtual void ClearCaret() = 0;
    virtual CaretPlace MoveCaret(TCaretMove move) = 0;

protected:
    RECT m_rect{};
};

// An element that lays itself out and can be searched.
class CLogBlock : public CLogElement {
public:
    // Lays the block out from the top-left corner of `place` and within its width. Selection and caret are lost.
    virtual void Layout(const RECT& place) = 0;

    // Highlights the match after the previous one and gives the top of its line. After the last it starts over.
    virtual std::optional<int> Find(std::u16string_view pattern, FindOptions options) = 0;
    virtual void ResetFind() = 0;

    virtual void AppendAllText(std::u16string& text) const = 0;
};
