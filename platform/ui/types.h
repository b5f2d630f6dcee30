/*
 * Small value types that the window functions exchange: points, sizes, rectangles, colours and
 * window handles. They own nothing and are copied and compared by value, and the structures and
 * the handle start out as zero or null.
 */
#pragma once

#include <cstddef>
#include <cstdint>

struct POINT {
    int x = 0;
    int y = 0;

    friend bool operator==(POINT, POINT) = default;
};

struct SIZE {
    int cx = 0;
    int cy = 0;

    friend bool operator==(SIZE, SIZE) = default;
};

// The right and the bottom edge lie outside the rectangle.
struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // At({10, 20}, {30, 40}) has right 40 and bottom 60, so x = 39 is the last column inside.
    static constexpr RECT At(POINT origin, SIZE size)
    {
        return {origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
    }

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr SIZE Size() const { return {Width(), Height()}; }
    constexpr POINT TopLeft() const { return {left, top}; }
    // Swapped edges count as empty too, although Width() or Height() is negative then.
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    constexpr bool Intersects(const RECT& other) const
    {
        // Rectangles that only touch, one with right 10 and the other with left 10, do not
        // intersect.
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    constexpr RECT Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // The width grows by twice dx. Negative values shrink, and too much of it swaps the edges: a
    // width of 4 with dx = -3 becomes -2.
    constexpr RECT Inflated(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }

    friend bool operator==(const RECT&, const RECT&) = default;
};

// 0x00BBGGRR, as the settings and the colour files store it.
using COLORREF = uint32_t;

constexpr COLORREF RGB(uint8_t red, uint8_t green, uint8_t blue)
{
    // Red is the lowest byte: RGB(255, 128, 0) is 0x000080FF.
    return COLORREF{red} | COLORREF{green} << 8 | COLORREF{blue} << 16;
}
constexpr uint8_t GetRValue(COLORREF color)
{
    return static_cast<uint8_t>(color);
}
constexpr uint8_t GetGValue(COLORREF color)
{
    return static_cast<uint8_t>(color >> 8);
}
constexpr uint8_t GetBValue(COLORREF color)
{
    return static_cast<uint8_t>(color >> 16);
}

// Names a window. Handles are never reused; every function does nothing for a null or a stale one.
class HWND {
public:
    constexpr HWND() = default;
    constexpr HWND(std::nullptr_t) {}
    // Explicit, so that a number does not turn into a handle unnoticed.
    constexpr explicit HWND(uint64_t value) : m_value(value) {}

    constexpr uint64_t Value() const { return m_value; }
    constexpr explicit operator bool() const { return m_value != 0; }

    friend constexpr bool operator==(HWND, HWND) = default;

private:
    uint64_t m_value = 0;
};
