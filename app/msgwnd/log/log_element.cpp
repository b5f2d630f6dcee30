#include "app/msgwnd/log/log_element.h"

#include <utility>

std::optional<RowSpan> RowSpan::Between(POINT a, POINT b, const RECT& box)
{
    if (b.y < a.y)
        std::swap(a, b);
    if (b.y < box.top || a.y >= box.bottom)
        return std::nullopt;

    RowSpan span{a.y < box.top ? kBeforeAll.x : a.x, b.y >= box.bottom ? kAfterAll.x : b.x};
    if (span.to < span.from)
        std::swap(span.from, span.to);
    return span;
}

POINT SnapToRow(POINT point, const RECT& band, const RECT& box)
{
    if (point.y >= band.top && point.y < band.bottom)
        point.y = box.bottom - 1;
    return point;
}
