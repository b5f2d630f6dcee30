#pragma once

#include "platform/ui/dialog_template.h"

#include <vector>

namespace platform::ui {

struct PageCell {
    HWND control;
    ControlKind kind;
    int weight;
    int lines;
};

// A template's row, once its controls exist.
struct PageRow {
    HWND label;
    std::vector<PageCell> cells;
    bool labelAbove;
};

struct PageLayout {
    struct Place {
        HWND control;
        RECT rect;
    };

    std::vector<Place> places;
    int height = 0; // More than was offered when the rows do not fit.
};

// Where the visible controls go in a page of that size.
PageLayout LayOutPage(const std::vector<PageRow>& rows, SIZE page);

} // namespace platform::ui
