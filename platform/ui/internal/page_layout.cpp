/*
 * Computes where the visible controls of a page go, without moving them. LayOutPage collects the
 * lines that have something to show, settles one label column for all of them, measures each line
 * from a top of 0, and then places them downwards. Widths come before heights, because a control's
 * height is asked for at a given width. Height left over goes to the lines that fill.
 */
#include "platform/ui/internal/page_layout.h"

#include "platform/ui/controls/control_window.h"

#include <algorithm>

namespace platform::ui {
namespace {

constexpr int kMargin = 8;
constexpr int kColumnGap = 6;
constexpr int kRowGap = 6;
constexpr int kLabelGap = 3;
constexpr int kMaxLabelPercent = 44;
// What a filling cell asks for when the needed height is summed; spare height comes on top.
constexpr int kLeastFilledLines = 3;

struct Cell {
    const ControlWindow* control;
    PageCell rule;
    // Set by ShareWidth, which must run before HeightOf.
    int width = 0;
};

struct Line {
    const ControlWindow* label;
    std::vector<Cell> cells;
    // Starts as the row's own wish; ChooseLabelColumn may turn it on, but not off.
    bool labelAbove;
    bool fills = false;
    bool edgeToEdge = false;

    RECT labelRect; // Both relative to the line's top.
    RECT cellsRect;
};

const ControlWindow* Shown(HWND handle)
{
    const auto* control = Window::FindAs<ControlWindow>(handle);
    return control && control->Has(WS_VISIBLE) ? control : nullptr;
}

std::vector<Line> VisibleLines(const std::vector<PageRow>& rows)
{
    std::vector<Line> lines;
    for (const PageRow& row : rows) {
        Line line{Shown(row.label), {}, row.labelAbove};
        for (const PageCell& cell : row.cells) {
            if (const ControlWindow* control = Shown(cell.control)) {
                line.cells.push_back({control, cell});
                line.fills |= cell.lines == kFillHeight;
                line.edgeToEdge |= cell.kind == ControlKind::Space;
                // Hidden rows count here too, so a list view beside a hidden row keeps its
                // margins.
                line.edgeToEdge |= cell.kind == ControlKind::ListView && rows.size() == 1;
            }
        }
        // A line without visible cells goes, and its label with it.
        if (!line.cells.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

// Also moves the labels that cannot be wrapped into the column above their controls.
int ChooseLabelColumn(std::vector<Line>& lines, int width)
{
    // For a width of 224 the limit is 98. A label with a natural width of 120 and a minimum of 60
    // gets 98 and has to wrap; one with a minimum of 110 moves above its controls and does not
    // widen the column.
    const int limit = width * kMaxLabelPercent / 100;
    int column = 0;
    for (Line& line : lines) {
        if (!line.label)
            continue;
        line.labelAbove |= line.label->MinimumWidth() > limit;
        if (!line.labelAbove)
            column = std::max(column, std::min(line.label->NaturalWidth(), limit));
    }
    return column;
}

// Cells without a weight take what they need. The others share the rest, but none gets less than its minimum while
// there is room for all of those.
void ShareWidth(std::vector<Cell>& cells, int width)
{
    int room = width - Px(kColumnGap) * (static_cast<int>(cells.size()) - 1);
    // Beside other cells, one without a weight gets at most two thirds: 133 of 200. That leaves
    // something for its neighbours.
    const int limit = cells.size() == 1 ? room : room * 2 / 3;
    std::vector<Cell*> sharing;
    for (Cell& cell : cells) {
        if (cell.rule.weight > 0)
            sharing.push_back(&cell);
        else
            room -= cell.width = std::min({cell.control->NaturalWidth(), limit, room});
    }

    int weights = 0;
    int least = 0;
    for (const Cell* cell : sharing) {
        weights += cell->rule.weight;
        least += cell->control->MinimumWidth();
    }
    const bool minimumsFit = least <= room;
    // The most demanding first, so that what they take beyond their share is spread over the others.
    std::ranges::stable_sort(sharing, std::greater{},
                             [](const Cell* cell) { return cell->control->MinimumWidth() / cell->rule.weight; });
    // With room for 100, equal weights and minimums of 70 and 20, the first takes 70 and the
    // second the remaining 30. In the other order they would take 50 and 70, which is too wide.
    // Room and weights shrink together, so the last cell also gets what rounding left over.
    for (Cell* cell : sharing) {
        cell->width = std::max(room * cell->rule.weight / weights, minimumsFit ? cell->control->MinimumWidth() : 0);
        room -= cell->width;
        weights -= cell->rule.weight;
    }
}

int HeightOf(const Cell& cell)
{
    return cell.control->HeightFor(cell.width, cell.rule.lines == kFillHeight ? kLeastFilledLines : cell.rule.lines);
}

void Measure(Line& line, int pageWidth, int labelColumn)
{
    const int margin = line.edgeToEdge ? 0 : Px(kMargin);
    // A reference, so the changes below go into the line itself.
    RECT& cells = line.cellsRect = {margin, 0, pageWidth - margin, 0};
    if (line.label) {
        const int width = line.labelAbove ? cells.Width() : labelColumn;
        line.labelRect = RECT::At({margin, 0}, {width, line.label->HeightFor(width, 1)});
        if (line.labelAbove)
            cells.top = line.labelRect.bottom + Px(kLabelGap);
        else
            cells.left += labelColumn + Px(kColumnGap);
    }

    ShareWidth(line.cells, cells.Width());
    int height = 0;
    for (const Cell& cell : line.cells)
        height = std::max(height, HeightOf(cell));
    if (line.label && !line.labelAbove) {
        // Level with the first line of the field, however high that is.
        const int firstLine = line.cells.front().control->HeightFor(line.cells.front().width, 1);
        line.labelRect.bottom = std::max(line.labelRect.bottom, std::min(firstLine, height));
        height = std::max(height, line.labelRect.bottom);
    }
    cells.bottom = cells.top + height;
}

void Place(const Line& line, int top, std::vector<PageLayout::Place>& places)
{
    if (line.label)
        places.push_back({line.label->Handle(), line.labelRect.Offset(0, top)});
    const RECT area = line.cellsRect.Offset(0, top);
    int left = area.left;
    for (const Cell& cell : line.cells) {
        const bool stretches = cell.rule.lines == kFillHeight || cell.rule.kind == ControlKind::Button;
        const int height = stretches ? area.Height() : HeightOf(cell);
        // Cells that do not stretch are centred: one of 20 in an area of 40 starts 10 down.
        const POINT corner{left, area.top + (area.Height() - height) / 2};
        places.push_back({cell.rule.control, RECT::At(corner, {cell.width, height})});
        left += cell.width + Px(kColumnGap);
    }
}

} // namespace

PageLayout LayOutPage(const std::vector<PageRow>& rows, SIZE page)
{
    std::vector<Line> lines = VisibleLines(rows);
    if (lines.empty())
        return {};
    const int labelColumn = ChooseLabelColumn(lines, page.cx - 2 * Px(kMargin));
    const int topMargin = lines.front().edgeToEdge ? 0 : Px(kMargin);
    const int bottomMargin = lines.back().edgeToEdge ? 0 : Px(kMargin);

    // The loop adds a gap after every line, including the last, so one is taken off in advance.
    int needed = topMargin + bottomMargin - Px(kRowGap);
    for (Line& line : lines) {
        Measure(line, page.cx, labelColumn);
        needed += line.cellsRect.bottom + Px(kRowGap);
    }

    PageLayout layout{.height = needed};
    // Stays 0 when the rows do not fit; they then run past the page, and the returned height tells
    // the caller.
    int spare = std::max(page.cy - needed, 0);
    int filling = static_cast<int>(std::ranges::count(lines, true, &Line::fills));
    int top = topMargin;
    for (Line& line : lines) {
        if (line.fills) {
            // Dividing by the lines still to come loses no pixel: 10 over three lines gives 3, 3
            // and 4.
            const int share = spare / filling--;
            line.cellsRect.bottom += share;
            spare -= share;
        }
        Place(line, top, layout.places);
        top += line.cellsRect.bottom + Px(kRowGap);
    }
    return layout;
}

} // namespace platform::ui
