/*
 * Describes a dialog's controls as plain values; no window is made here. Cell functions describe
 * one control each, and row functions wrap cells with an optional label. The modifiers return
 * changed copies, so they can be chained on a declaration and leave the original as it was.
 */
#include "platform/ui/dialog_template.h"

DialogCell DialogCell::Weight(int share) const
{
    DialogCell cell = *this;
    cell.weight = share;
    return cell;
}

DialogCell DialogCell::Hidden() const
{
    DialogCell cell = *this;
    cell.hidden = true;
    return cell;
}

DialogRow DialogRow::LabelAbove() const
{
    return {label, cells, true};
}

// A row has no flag of its own, so each cell of the copy is marked.
DialogRow DialogRow::Hidden() const
{
    DialogRow row = *this;
    for (DialogCell& cell : row.cells)
        cell.hidden = true;
    return row;
}

DialogCell LabelCell(DialogText text, int id, WindowStyle style)
{
    return {ControlKind::Label, id, std::move(text), style};
}

DialogCell ButtonCell(int id, DialogText text)
{
    return {ControlKind::Button, id, std::move(text)};
}

DialogCell CheckCell(int id, DialogText text)
{
    return {ControlKind::CheckBox, id, std::move(text)};
}

DialogCell EditCell(int id, WindowStyle style, int lines)
{
    // Compared with 1 rather than tested for more, because kFillHeight is 0 and has to count as
    // multi-line too.
    return {.kind = ControlKind::Edit, .id = id, .style = lines == 1 ? style : style | ES_MULTILINE, .lines = lines};
}

DialogCell ComboCell(int id, WindowStyle style)
{
    return {.kind = ControlKind::ComboBox, .id = id, .style = style};
}

// The dialog applies a range only when max is greater than min: 1 to 20 is set, 5 to 5 is not.
DialogCell TrackCell(int id, int min, int max)
{
    return {.kind = ControlKind::TrackBar, .id = id, .min = min, .max = max};
}

DialogRow Row(std::vector<DialogCell> cells)
{
    return {{}, std::move(cells)};
}

DialogRow Row(DialogText label, std::vector<DialogCell> cells)
{
    return {std::move(label), std::move(cells)};
}

DialogRow LabelRow(DialogText text, int id, WindowStyle style)
{
    return Row({LabelCell(std::move(text), id, style)});
}

DialogRow ButtonRow(int id, DialogText text)
{
    return Row({ButtonCell(id, std::move(text))});
}

DialogRow CheckRow(int id, DialogText text)
{
    return Row({CheckCell(id, std::move(text))});
}

DialogRow EditRow(int id, DialogText label, WindowStyle style)
{
    return Row(std::move(label), {EditCell(id, style)});
}

DialogRow TextRow(int id, DialogText label, int lines, WindowStyle style)
{
    // ES_MULTILINE is given here as well, since EditCell leaves it out when lines is 1.
    return Row(std::move(label), {EditCell(id, style | ES_MULTILINE, lines)}).LabelAbove();
}

DialogRow ComboRow(int id, DialogText label, WindowStyle style)
{
    return Row(std::move(label), {ComboCell(id, style)});
}

DialogRow TrackRow(int id, DialogText label, int min, int max)
{
    return Row(std::move(label), {TrackCell(id, min, max)});
}

DialogRow SpinRow(int id, DialogText label, int min, int max)
{
    // With weight 0 the number takes only the width it needs, and the label has the default weight
    // 1. The label has no id, so the dialog makes it the number's companion and accessible name.
    const DialogCell number{.kind = ControlKind::UpDown, .id = id, .weight = 0, .min = min, .max = max};
    return Row({number, LabelCell(std::move(label))});
}

DialogRow DateRow(int id, DialogText label)
{
    return Row(std::move(label), {DialogCell{.kind = ControlKind::DatePicker, .id = id}});
}

DialogRow ListRow(int id, WindowStyle style)
{
    return Row({DialogCell{.kind = ControlKind::ListView, .id = id, .style = style, .lines = kFillHeight}});
}

DialogRow IconRow()
{
    return Row({DialogCell{.kind = ControlKind::Icon}});
}

DialogRow SpaceRow(int id)
{
    // A Space takes no input, so it gets no tab stop.
    return Row({DialogCell{.kind = ControlKind::Space, .id = id, .lines = kFillHeight}});
}
