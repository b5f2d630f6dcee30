#pragma once

#include "platform/ui/drawing.h"
#include "platform/ui/window.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Each class here is a view of a control, made where it is needed: ComboBox(dialog, kProxyType).GetSelection().
// It owns nothing, and does nothing when the control is missing or of another kind. Controls report to their parent
// with WM_COMMAND, list views with WM_NOTIFY. Only the user's changes are reported, except where noted.

// Styles of controls, which combine with the WS_ ones.
enum : WindowStyle {
    SS_CENTER = 1u << 8,
    ES_MULTILINE = 1u << 9, // Wraps; Enter makes a new line.
    ES_PASSWORD = 1u << 10,
    ES_NUMBER = 1u << 11,
    ES_READONLY = 1u << 12,
    CBS_DROPDOWN = 1u << 13, // The text can be typed as well as chosen.
    CBS_SORT = 1u << 14,
    LVS_NOCOLUMNHEADER = 1u << 15,
    LVS_OWNERDRAWFIXED = 1u << 16, // The parent draws the rows: WM_DRAWITEM.
};

enum class ControlKind { Label, Button, CheckBox, Edit, ComboBox, TrackBar, UpDown, ListView, DatePicker, Icon, Space };

// For a control outside a dialog template. It is a child whatever the style says.
HWND CreateControl(ControlKind kind, HWND parent, int id, WindowStyle style, const RECT& rect = {});

HWND GetDlgItem(HWND parent, int id);

// Any control; all there is to a label or a push button. The label that a dialog row gives a control is enabled,
// shown and hidden with it.
class Control {
public:
    explicit Control(HWND control) : m_window(control) {}
    Control(HWND parent, int id) : m_window(GetDlgItem(parent, id)) {}

    operator HWND() const { return m_window; }

    void Enable(bool enable) const { EnableWindow(m_window, enable); }
    bool IsEnabled() const { return IsWindowEnabled(m_window); }
    void Show(bool show) const { ShowWindow(m_window, show); }
    void Focus() const { SetFocus(m_window); }
    bool HasFocus() const { return m_window && GetFocus() == m_window; }
    void SetText(std::u16string_view text) const { SetWindowText(m_window, text); }
    std::u16string GetText() const { return GetWindowText(m_window); }
    // At most that many UTF-16 units, and never half a surrogate pair.
    std::u16string GetText(size_t maxLength) const;
    void SetFont(const Font& font) const;

protected:
    HWND m_window;
};

class CheckBox : public Control {
public:
    using Control::Control;

    void SetChecked(bool checked) const;
    bool IsChecked() const;
};

// Gives back a text unchanged; the line breaks of one that was edited are CR LF. Setting the text sends EN_CHANGE.
// WM_CHAR sent to an edit types the character.
class Edit : public Control {
public:
    using Control::Control;

    void SetNumber(uint32_t number) const;
    // Nothing unless the text, blanks aside, is a decimal number that fits.
    std::optional<uint32_t> GetNumber() const;

    void SetReadOnly(bool readOnly) const;
    // These two are for a single line.
    void SetLimit(int maxLength) const;
    void SetMasked(bool masked) const;
};

// An edit with ES_MULTILINE.
class MultiLineEdit : public Edit {
public:
    using Edit::Edit;

    // Wrapped lines count; at least 1.
    int GetLineCount() const;
    // Until this is called, the bar shows when it is needed.
    void ShowScrollBar(bool show) const;

    bool HasSelection() const;
    void ReplaceSelection(std::u16string_view text) const;
    void Cut() const;
    void Copy() const;
    void Paste() const;

    bool IsCaretAtStart() const;
    bool IsCaretAtEnd() const;
    bool IsCaretOnFirstLine() const;
    bool IsCaretOnLastLine() const;
    // Both scroll the caret into view. With keepAnchor the selection is extended, otherwise dropped.
    void MoveCaretToStart(bool keepAnchor = false) const;
    void MoveCaretToEnd(bool keepAnchor = false) const;
};

// Has no selection (-1) until one is set. GetText is the selected or the typed text.
class ComboBox : public Control {
public:
    using Control::Control;

    // Returns the entry's index, which with CBS_SORT need not be the last.
    int Add(std::u16string_view text, uint64_t data = 0) const;
    void Clear() const;
    int GetCount() const;
    std::u16string GetItemText(int index) const;
    // 0 for an index that no entry has.
    uint64_t GetItemData(int index) const;

    int GetSelection() const;
    uint64_t GetSelectedData() const { return GetItemData(GetSelection()); }
    // An index that no entry has removes the selection.
    void Select(int index) const;
    // Select the first entry with exactly this text, or that begins with it in any case. False changes nothing.
    bool SelectExact(std::u16string_view text) const;
    bool SelectString(std::u16string_view prefix) const;
};

class TrackBar : public Control {
public:
    using Control::Control;

    void SetPos(int position) const;
    int GetPos() const;
};

// A number field with its two arrows. The number is always within the range.
class UpDown : public Control {
public:
    using Control::Control;

    void SetPos(int position) const;
    int GetPos() const;
};

// Starts on today. Its check box switches to the no-date state.
class DatePicker : public Control {
public:
    using Control::Control;

    // A date that does not exist counts as none.
    void SetDate(std::optional<std::chrono::year_month_day> date) const;
    std::optional<std::chrono::year_month_day> GetDate() const;
};

// Rows in columns, of which one whole row at most is selected.
class ListView : public Control {
public:
    using Control::Control;

    enum class Align { Left, Right };
    enum class Icon { None, Folder, File };
    enum class View { List, Report }; // List shows the first column alone, without the header.

    // The last column also takes what room is left, so a single column follows the list's width.
    void AddColumn(std::u16string_view title = {}, int width = 0, Align align = Align::Left) const;
    int GetColumnWidth(int column) const;
    void DeleteAllColumns() const;
    void SetView(View view) const;

    // Appends a row and returns its index. An owner-drawn row needs texts only for screen readers.
    int AddItem(const std::vector<std::u16string>& texts, uint64_t data = 0, Icon icon = Icon::None) const;
    void DeleteItem(int index) const;
    void DeleteAllItems() const;
    int GetItemCount() const;
    std::u16string GetItemText(int index, int column = 0) const;
    // 0 for an index that no row has.
    uint64_t GetItemData(int index) const;

    // -1 for none.
    int GetSelection() const;
    // Also scrolls the row into view, and sends LVN_ITEMCHANGED.
    void Select(int index) const;

    // In place of the parent's answer to WM_CTLCOLOR.
    void SetColors(const Brush& background, COLORREF text) const;
};
