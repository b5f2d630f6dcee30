/*
 * Implements the combo box on a QComboBox, with entries that carry a number and can be kept
 * sorted. The ComboBox view looks up the widget behind its handle at each call and falls back to
 * -1, 0, false or an empty text when there is none. Adding goes through ComboBoxWindow instead,
 * since the sorting and the care for the selection are there.
 */
#include "platform/ui/controls/control_window.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace platform::ui {
namespace {

class DropDown : public QComboBox {
    void showPopup() override
    {
        UsePlainPalette(*view());
        // Wide enough for the longest entry, where the field is not.
        view()->setMinimumWidth(view()->sizeHintForColumn(0) + GetSystemMetrics(SM_CXVSCROLL));
        QComboBox::showPopup();
    }
};

class ComboBoxWindow : public ControlOf<DropDown> {
public:
    ComboBoxWindow(WindowStyle style, int id) : ControlOf(style, id)
    {
        Native().setEditable(Has(CBS_DROPDOWN));
        Native().setInsertPolicy(QComboBox::NoInsert);
        // Making the box editable gives it a completer, which would finish words while the user
        // types, so it is removed after that call.
        if (Has(CBS_DROPDOWN))
            Native().setCompleter(nullptr);
        // Qt emits `activated` for the user's choices alone, so Select and Add send nothing to the
        // parent.
        NotifyOn(&Native(), &QComboBox::activated, CBN_SELCHANGE);
    }

    void SetText(std::u16string_view text) override { Native().setCurrentText(ToQt(text)); }
    std::u16string GetText() const override { return Native().currentText().toStdU16String(); }
    int MinimumWidth() const override { return Px(44); }
    bool WantsKey(int virtualKey) const override { return virtualKey != VK_TAB && virtualKey != VK_RETURN; }

    int Add(const QString& text, uint64_t data)
    {
        QComboBox& box = Native();
        const int index = Has(CBS_SORT) ? SortedPlace(text) : box.count();
        // Both are read before the insertion, which can change them when the box was empty.
        const bool hadSelection = box.currentIndex() >= 0;
        const QString typed = box.currentText();
        box.insertItem(index, text, QVariant::fromValue<qulonglong>(data));
        // Qt selects the first entry by itself.
        if (!hadSelection) {
            // Removing the selection also empties the field, so the typed text goes back
            // afterwards. Without an edit field, setEditText does nothing.
            box.setCurrentIndex(-1);
            box.setEditText(typed);
        }
        return index;
    }

private:
    // Behind the entries that are equal to it.
    int SortedPlace(const QString& text) const
    {
        // A binary search that ignores case and relies on the entries being in that order already.
        // With "Anna", "bob" and "Carl", adding "Bob" tries 1, where equal moves low to 2, then
        // tries 2, where "Carl" is greater and high becomes 2. The new entry lands at 2, right
        // behind "bob".
        int low = 0;
        for (int high = Native().count(); low < high;) {
            const int middle = (low + high) / 2;
            if (text.compare(Native().itemText(middle), Qt::CaseInsensitive) < 0)
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    }
};

bool SelectMatch(HWND handle, std::u16string_view text, Qt::MatchFlags match)
{
    auto* box = WidgetOf<QComboBox>(handle);
    // A missing box and a text that is not found both end as -1, which leaves the selection alone
    // and returns false.
    const int index = box ? box->findText(ToQt(text), match) : -1;
    if (index >= 0)
        box->setCurrentIndex(index);
    return index >= 0;
}

} // namespace

std::unique_ptr<ControlWindow> MakeComboBox(WindowStyle style, int id)
{
    return std::make_unique<ComboBoxWindow>(style, id);
}

} // namespace platform::ui

using namespace platform::ui;

int ComboBox::Add(std::u16string_view text, uint64_t data) const
{
    auto* box = Window::FindAs<ComboBoxWindow>(m_window);
    return box ? box->Add(ToQt(text), data) : -1;
}

void ComboBox::Clear() const
{
    if (auto* box = WidgetOf<QComboBox>(m_window))
        box->clear();
}

int ComboBox::GetCount() const
{
    const auto* box = WidgetOf<QComboBox>(m_window);
    return box ? box->count() : 0;
}

std::u16string ComboBox::GetItemText(int index) const
{
    const auto* box = WidgetOf<QComboBox>(m_window);
    return box ? box->itemText(index).toStdU16String() : std::u16string{};
}

uint64_t ComboBox::GetItemData(int index) const
{
    const auto* box = WidgetOf<QComboBox>(m_window);
    // An index without an entry gives an invalid QVariant, which converts to 0.
    return box ? box->itemData(index).toULongLong() : 0;
}

int ComboBox::GetSelection() const
{
    const auto* box = WidgetOf<QComboBox>(m_window);
    return box ? box->currentIndex() : -1;
}

void ComboBox::Select(int index) const
{
    if (auto* box = WidgetOf<QComboBox>(m_window))
        box->setCurrentIndex(index);
}

bool ComboBox::SelectExact(std::u16string_view text) const
{
    // MatchFixedString by itself ignores case, hence the second flag. MatchStartsWith in
    // SelectString ignores it too, as is wanted there.
    return SelectMatch(m_window, text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
}

bool ComboBox::SelectString(std::u16string_view prefix) const
{
    return SelectMatch(m_window, prefix, Qt::MatchStartsWith);
}
