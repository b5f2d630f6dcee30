#pragma once

#include "platform/ui/controls.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// A dialog is declared beside its class as rows, which the layer lays out from the top in a page that scrolls:
//
//     const DialogTemplate kHistoryPane{154, {
//         CheckRow(kSaveHistory, TextId::SaveHistory),
//         EditRow(kServer, TextId::ServerName),
//         SpinRow(kLineCount, TextId::MessagesToShow, 1, 20),
//         Row({ButtonCell(kAdd, TextId::Add), ButtonCell(kDelete, TextId::Delete)}),
//     }};
//
// Labels wrap, a row whose controls are all hidden takes no room, and Tab follows the order of declaration.

// A text id of the dialog's module, or a text that is the same in every language.
struct DialogText {
    DialogText() = default;
    DialogText(const char16_t* text) : fixed(text) {}
    template <typename Id>
    requires std::is_enum_v<Id> DialogText(Id textId) : id(static_cast<int>(textId)) {}

    bool IsEmpty() const { return !id && fixed.empty(); }

    std::optional<int> id;
    std::u16string fixed;
};

// The id of a label that no code refers to.
inline constexpr int IDC_STATIC = -1;
// As a number of lines: all the height that the other rows leave.
inline constexpr int kFillHeight = 0;

struct DialogCell {
    ControlKind kind = ControlKind::Label;
    int id = IDC_STATIC;
    DialogText text;
    WindowStyle style = 0;
    int weight = 1; // Its share of the row's width; 0 for just as much as it needs.
    int lines = 1;
    int min = 0; // The range of a track bar or an up-down.
    int max = 0;
    bool hidden = false;

    DialogCell Weight(int share) const;
    DialogCell Hidden() const;
};

struct DialogRow {
    DialogText label; // Belongs to the first cell. The labels of all rows share a column.
    std::vector<DialogCell> cells;
    bool labelAbove = false;

    // Puts the label over the controls, as happens anyway when one of its words is too long for the column.
    DialogRow LabelAbove() const;
    DialogRow Hidden() const;
};

struct DialogTemplate {
    template <typename Id>
    DialogTemplate(Id dialogId, std::vector<DialogRow> dialogRows) : DialogTemplate(dialogId, {}, std::move(dialogRows))
    {
    }
    template <typename Id>
    DialogTemplate(Id dialogId, DialogText title, std::vector<DialogRow> dialogRows)
        : id(static_cast<int>(dialogId)), caption(std::move(title)), rows(std::move(dialogRows))
    {
    }

    int id;             // The dialog window's own id.
    DialogText caption; // Without one, the title strip keeps the owner's title.
    std::vector<DialogRow> rows;
};

DialogCell LabelCell(DialogText text, int id = IDC_STATIC, WindowStyle style = 0);
DialogCell ButtonCell(int id, DialogText text);
DialogCell CheckCell(int id, DialogText text);
// More than one line, or kFillHeight, makes it ES_MULTILINE.
DialogCell EditCell(int id, WindowStyle style = 0, int lines = 1);
DialogCell ComboCell(int id, WindowStyle style = 0);
DialogCell TrackCell(int id, int min, int max);

DialogRow Row(std::vector<DialogCell> cells);
DialogRow Row(DialogText label, std::vector<DialogCell> cells);

DialogRow LabelRow(DialogText text, int id = IDC_STATIC, WindowStyle style = 0);
DialogRow ButtonRow(int id, DialogText text);
DialogRow CheckRow(int id, DialogText text);
DialogRow EditRow(int id, DialogText label, WindowStyle style = 0);
// A multi-line edit under its label.
DialogRow TextRow(int id, DialogText label, int lines, WindowStyle style = 0);
DialogRow ComboRow(int id, DialogText label, WindowStyle style = 0);
DialogRow TrackRow(int id, DialogText label, int min, int max);
// The label follows the number.
DialogRow SpinRow(int id, DialogText label, int min, int max);
DialogRow DateRow(int id, DialogText label);
// Takes the height that is left; as a dialog's only row it fills the dialog.
DialogRow ListRow(int id, WindowStyle style = 0);
// The program's icon, centred.
DialogRow IconRow();
// Keeps the height that is left free, from edge to edge, for a window of the dialog's own: see GetWindowPlacement.
DialogRow SpaceRow(int id);
