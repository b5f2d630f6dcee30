/*
 * Shows rows in one or more columns, with Qt keeping the items, selection and scrolling while
 * ListViewWindow does the painting. Rows forwards paint events, Enter and double clicks to
 * functions that ListViewWindow sets in its constructor. Selection changes, activation and context
 * menus go to the parent as WM_NOTIFY, and owner-drawn lists also ask it for the row height and
 * for each row's drawing. Column widths are kept apart from Qt's, since the view and the number of
 * columns decide how they are applied. The ListView methods at the end find the control by its
 * handle and do nothing, or return a neutral value, when there is none.
 */
#include "platform/ui/controls/control_window.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace platform::ui {
namespace {

// Both roles are stored in column 0 of a row, above the range that Qt uses itself.
constexpr int kDataRole = Qt::UserRole;
constexpr int kIconRole = Qt::UserRole + 1;
constexpr int kCellPadding = 4;

// Gives every row the same height, which setUniformRowHeights relies on. It serves only for
// measuring, as Rows never lets Qt paint an item.
class FixedHeight : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {0, height}; }

    // 0 means not measured yet; AddItem tests for it.
    int height = 0;
};

// Qt keeps the rows, the selection and the scrolling; its control paints them.
class Rows : public QTreeWidget {
public:
    // Both functions must be set before the first event arrives, as calling an empty std::function
    // throws.
    std::function<void(const RECT& dirty)> paint;
    std::function<void()> activate;

private:
    // The base class is not called, so nothing of Qt's own row drawing appears. The rectangle is
    // in viewport coordinates.
    void paintEvent(QPaintEvent* event) override { paint(FromQt(event->rect())); }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            activate();
        else
            QTreeWidget::keyPressEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (QTreeWidgetItem* item = itemAt(event->position().toPoint())) {
            // The row has to be current before activate runs, because activation reports the
            // selected row. A double click on empty space does nothing.
            setCurrentItem(item);
            activate();
        }
    }

    // The background must not move with the rows.
    void scrollContentsBy(int dx, int dy) override
    {
        QTreeWidget::scrollContentsBy(dx, dy);
        viewport()->update();
    }
};

void DrawRowIcon(DC& dc, POINT at, ListView::Icon icon)
{
    // Shapes are given on a 16 by 16 grid, scaled by Px and then moved to the icon's corner.
    const auto part = [&](int left, int top, int right, int bottom) {
        return RECT{Px(left), Px(top), Px(right), Px(bottom)}.Offset(at.x, at.y);
    };
    const SIZE corner{Px(3), Px(3)};
    if (icon == ListView::Icon::Folder) {
        constexpr COLORREF kBack = RGB(0xE0, 0x9F, 0x24);
        constexpr COLORREF kFront = RGB(0xF6, 0xBF, 0x4A);
        dc.RoundRect(part(1, 2, 8, 7), corner, {kBack}, Brush{kBack});
        // Drawn over the lower part of the tab, which runs from 2 to 7 while the front starts at
        // 4.
        dc.RoundRect(part(1, 4, 15, 14), corner, {kBack, Px(1)}, Brush{kFront});
        return;
    }
    dc.RoundRect(part(3, 1, 14, 15), corner, {kFaintInk, Px(1)}, Brush{kPaper});
    for (const int y : {5, 8, 11})
        dc.FillRect(part(6, y, 11, y + 1), kFaintInk);
}

class ListViewWindow : public ControlOf<Rows> {
public:
    // The tree is the delegate's parent and deletes it; setItemDelegate alone would not take
    // ownership.
    ListViewWindow(WindowStyle style, int id) : ControlOf(style, id), m_rowHeight(new FixedHeight{&Native()})
    {
        Rows& rows = Native();
        rows.setColumnCount(1);
        rows.setRootIsDecorated(false);
        rows.setUniformRowHeights(true);
        rows.setAllColumnsShowFocus(true);
        rows.setItemDelegate(m_rowHeight);
        rows.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        rows.header()->setSectionsMovable(false);
        rows.header()->setMinimumSectionSize(Px(16));
        UsePlainPalette(*rows.header());
        rows.paint = [this](const RECT& dirty) { Paint(dirty); };
        rows.activate = [this] {
            if (Selection() >= 0)
                Report({.code = LVN_ITEMACTIVATE, .item = Selection()});
        };
        // Losses are reported before gains. Moving from row 2 to row 5 sends row 2 with selected
        // false, then row 5 with selected true, so for a moment the parent knows of no selected
        // row.
        QObject::connect(rows.selectionModel(), &QItemSelectionModel::selectionChanged, &rows,
                         [this](const QItemSelection& gained, const QItemSelection& lost) {
                             ReportSelection(lost, false);
                             ReportSelection(gained, true);
                         });
        DeleteAllColumns();
    }

    // One line more than asked for leaves room for the header: 5 lines give 6 * Px(20).
    int HeightFor(int, int lines) const override { return (lines + 1) * Px(20); }
    bool WantsKey(int virtualKey) const override { return virtualKey != VK_TAB; }
    bool HasContextMenu() const override { return true; }
    // The scroll bar's maximum is 0 as long as all rows fit.
    bool CanScroll() const override { return Native().verticalScrollBar()->maximum() > 0; }

    void RequestContextMenu(std::optional<POINT> point) override
    {
        Rows& rows = Native();
        // The point comes in coordinates of the top-level window, while indexAt wants those of the
        // viewport; origin is the distance between them.
        const QPoint origin = rows.viewport()->mapTo(rows.window(), QPoint{});
        const int row = point ? rows.indexAt(ToQt(*point) - origin).row() : Selection();
        // Selecting first means that the parent hears of the new selection before it is asked for
        // a menu. A point that hits no row leaves the selection alone and reports item -1.
        if (row >= 0)
            Select(row);
        // Used when no point was given. With no selection either, the item is null, its rectangle
        // is empty and the menu lands at the viewport's corner.
        const POINT onRow = FromQt(origin + rows.visualItemRect(rows.topLevelItem(row)).center());
        Report({.code = GN_CONTEXTMENU, .item = row, .point = point.value_or(onRow)});
    }

    void AddColumn(const QString& title, int width, ListView::Align align)
    {
        const int column = static_cast<int>(m_widths.size());
        // The first column added takes over the one that DeleteAllColumns leaves in place, so Qt's
        // count stays at 1 then.
        Native().setColumnCount(column + 1);
        Native().headerItem()->setText(column, title);
        const Qt::Alignment side = align == ListView::Align::Right ? Qt::AlignRight : Qt::AlignLeft;
        Native().headerItem()->setTextAlignment(column, side | Qt::AlignVCenter);
        m_widths.push_back(width);
        ShowColumns();
    }

    void DeleteAllColumns()
    {
        // From here m_widths is empty although Qt still has one column. ShowColumns counts by
        // m_widths and therefore hides the header.
        m_widths.clear();
        // Rows need a column to be in, even when it has no title.
        Native().setColumnCount(1);
        ShowColumns();
    }

    void SetView(ListView::View view)
    {
        m_view = view;
        ShowColumns();
    }

    int AddItem(const std::vector<std::u16string>& texts, uint64_t data, ListView::Icon icon)
    {
        // Measured with the first row rather than in the constructor, so that the parent's answer
        // and the font are asked for only when a row needs them.
        if (m_rowHeight->height == 0)
            MeasureRows();
        auto* item = new QTreeWidgetItem;
        for (int column = 0; const std::u16string& text : texts)
            item->setText(column++, ToQt(text));
        item->setData(0, kDataRole, QVariant::fromValue<qulonglong>(data));
        item->setData(0, kIconRole, static_cast<int>(icon));
        // The item is filled before it joins the tree, so the view sees one finished row instead
        // of a change for each text.
        Native().addTopLevelItem(item);
        return Native().topLevelItemCount() - 1;
    }

    int Selection() const
    {
        // Reads the selection and not the current item, since Qt can have a current item that is
        // not selected.
        const QItemSelection selection = Native().selectionModel()->selection();
        return selection.isEmpty() ? -1 : selection.first().top();
    }

    void Select(int row)
    {
        // topLevelItem gives null for an index out of range, so Select(-1) clears the selection.
        if (QTreeWidgetItem* item = Native().topLevelItem(row))
            Native().setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        else
            Native().clearSelection();
    }

    void OverrideColors(const Brush& background, COLORREF text)
    {
        m_ownColors = true;
        // Names the base class because this class's own SetColors ignores calls once m_ownColors
        // is set.
        ControlWindow::SetColors(background, text);
        Native().viewport()->update();
    }

private:
    LRESULT HandleMessage(UINT message, WPARAM, LPARAM) override
    {
        // The selected row is coloured by focus, so it has to be drawn again when focus comes or
        // goes.
        if (message == WM_SETFOCUS || message == WM_KILLFOCUS)
            Native().viewport()->update();
        return 0;
    }

    void SetColors(const Brush& background, COLORREF text) override
    {
        // Colours set through OverrideColors win over later ones that arrive this way.
        if (!m_ownColors)
            ControlWindow::SetColors(background, text);
    }

    void Report(NMHDR notification)
    {
        notification.hwndFrom = Handle();
        notification.idFrom = Id();
        // Qt can still change the selection while the control is going away; nothing is sent then.
        if (IsAlive())
            Parent()->Send(WM_NOTIFY, Id(), RecordToParam(notification));
    }

    void ReportSelection(const QItemSelection& rows, bool selected)
    {
        // The first range is enough, since QTreeWidget selects a single row by default. The range
        // is empty when nothing was selected before or nothing is now.
        if (!rows.isEmpty())
            Report({.code = LVN_ITEMCHANGED, .item = rows.first().top(), .selected = selected});
    }

    void MeasureRows()
    {
        // Before scaling, a font 14 high gives max(14, 16) + 6 = 22, so a row has room for its
        // icon of 16.
        MEASUREITEMSTRUCT measure{Id(), std::max(GetFont().Height(), Px(16)) + Px(6)};
        if (Has(LVS_OWNERDRAWFIXED))
            Parent()->Send(WM_MEASUREITEM, Id(), RecordToParam(measure));
        // The height is read back after Send, as an owner-drawing parent may have changed it. At
        // least 1 is kept, since 0 would make the next AddItem measure again.
        m_rowHeight->height = std::max(measure.itemHeight, 1);
    }

    void ShowColumns()
    {
        const int columns = static_cast<int>(m_widths.size());
        const bool report = m_view == ListView::View::Report;
        Native().setHeaderHidden(!report || columns == 0 || Has(LVS_NOCOLUMNHEADER));
        // A lone column is as wide as the list, whatever it was given.
        const bool single = !report || columns == 1;
        // Stretching is off while widths are set and on again afterwards, when the last visible
        // column takes what is left. Widths of 80 and 50 in a list 200 wide end up as 80 and 120.
        Native().header()->setStretchLastSection(false);
        for (int column = 0; column < columns; ++column) {
            // Outside the report view only column 0 shows.
            Native().setColumnHidden(column, !report && column > 0);
            Native().setColumnWidth(column, single ? 0 : m_widths[column]);
        }
        Native().header()->setStretchLastSection(true);
    }

    void Paint(const RECT& dirty)
    {
        Rows& rows = Native();
        DC dc{*rows.viewport(), dirty};
        dc.FillRect(dirty, Background());
        const int selection = Selection();
        // Scrolling sideways by 30 makes left -30. The right edge is at least that of the
        // viewport, so a selection bar spans the list even when the columns are narrower.
        const int left = -rows.header()->offset();
        const int right = std::max(left + rows.header()->length(), rows.viewport()->width());
        // indexAt gives -1 where there is no row, and the walk then starts at row 0.
        for (int row = std::max(rows.indexAt({0, dirty.top}).row(), 0); row < rows.topLevelItemCount(); ++row) {
            const QTreeWidgetItem& item = *rows.topLevelItem(row);
            const int top = rows.visualRect(rows.model()->index(row, 0)).top();
            if (top >= dirty.bottom)
                break;
            // Font and colour are set anew for each row, because DrawRow or the parent may have
            // changed them on the shared DC for the row before.
            dc.SelectFont(GetFont());
            const QColor ink = rows.palette().color(QPalette::Text);
            dc.SetTextColor(RGB(ink.red(), ink.green(), ink.blue()));
            DRAWITEMSTRUCT request{.dc = dc,
                                   .controlId = Id(),
                                   .item = row,
                                   .itemData = item.data(0, kDataRole).toULongLong(),
                                   .rect = {left, top, right, top + m_rowHeight->height},
                                   .selected = row == selection,
                                   .focused = GetFocus() == Handle()};
            if (Has(LVS_OWNERDRAWFIXED))
                Parent()->Send(WM_DRAWITEM, Id(), RecordToParam(request));
            else
                DrawRow(item, request);
        }
    }

    void DrawRow(const QTreeWidgetItem& item, const DRAWITEMSTRUCT& row) const
    {
        if (row.selected) {
            row.dc.FillRect(row.rect, row.focused ? kAccent : kFace);
            row.dc.SetTextColor(row.focused ? kPaper : kInk);
        }
        RECT cell = row.rect;
        for (int column = 0; column < Native().columnCount(); ++column, cell.left = cell.right) {
            // A hidden column has width 0, so its text rectangle is empty after the padding and is
            // skipped below.
            cell.right = cell.left + Native().columnWidth(column);
            RECT text = cell.Inflated(-Px(kCellPadding), 0);
            if (const ListView::Icon icon{item.data(column, kIconRole).toInt()}; icon != ListView::Icon::None) {
                DrawRowIcon(row.dc, {text.left, text.top + (text.Height() - Px(16)) / 2}, icon);
                // In a cell from 0 to 100, the text runs from 4 to 96 without an icon and from 24
                // to 96 with one, before scaling.
                text.left += Px(16 + kCellPadding);
            }
            const bool atRight = Native().headerItem()->textAlignment(column) & Qt::AlignRight;
            if (!text.IsEmpty())
                row.dc.DrawText(item.text(column).toStdU16String(), text,
                                DT_VCENTER | DT_END_ELLIPSIS | (atRight ? unsigned{DT_RIGHT} : 0));
        }
    }

    FixedHeight* m_rowHeight;
    // Its size is the real number of columns.
    std::vector<int> m_widths; // Of each column, as it was asked for.
    ListView::View m_view = ListView::View::Report;
    bool m_ownColors = false;
};

ListViewWindow* FindList(HWND handle)
{
    return Window::FindAs<ListViewWindow>(handle);
}

QTreeWidgetItem* FindRow(HWND handle, int index)
{
    // Null stands for both an unknown list and an index out of range, so callers need one test.
    const ListViewWindow* list = FindList(handle);
    return list ? list->Native().topLevelItem(index) : nullptr;
}

} // namespace

std::unique_ptr<ControlWindow> MakeListView(WindowStyle style, int id)
{
    return std::make_unique<ListViewWindow>(style, id);
}

} // namespace platform::ui

using namespace platform::ui;

void ListView::AddColumn(std::u16string_view title, int width, Align align) const
{
    if (auto* list = FindList(m_window))
        list->AddColumn(ToQt(title), width, align);
}

int ListView::GetColumnWidth(int column) const
{
    const auto* list = FindList(m_window);
    // The width on screen after stretching, which can differ from the one passed to AddColumn.
    return list ? list->Native().columnWidth(column) : 0;
}

void ListView::DeleteAllColumns() const
{
    if (auto* list = FindList(m_window))
        list->DeleteAllColumns();
}

void ListView::SetView(View view) const
{
    if (auto* list = FindList(m_window))
        list->SetView(view);
}

int ListView::AddItem(const std::vector<std::u16string>& texts, uint64_t data, Icon icon) const
{
    auto* list = FindList(m_window);
    return list ? list->AddItem(texts, data, icon) : -1;
}

void ListView::DeleteItem(int index) const
{
    // Qt would hand the selection on to a neighbour.
    if (auto* list = FindList(m_window); list && index == list->Selection())
        list->Native().selectionModel()->clear();
    // The item's destructor takes it out of the tree, and later rows move up by one. Deleting null
    // for a bad index does nothing.
    delete FindRow(m_window, index);
}

void ListView::DeleteAllItems() const
{
    if (auto* list = FindList(m_window))
        list->Native().clear();
}

int ListView::GetItemCount() const
{
    const auto* list = FindList(m_window);
    return list ? list->Native().topLevelItemCount() : 0;
}

std::u16string ListView::GetItemText(int index, int column) const
{
    const QTreeWidgetItem* row = FindRow(m_window, index);
    return row ? row->text(column).toStdU16String() : std::u16string{};
}

uint64_t ListView::GetItemData(int index) const
{
    const QTreeWidgetItem* row = FindRow(m_window, index);
    // A missing row gives 0, which cannot be told from a stored 0.
    return row ? row->data(0, kDataRole).toULongLong() : 0;
}

int ListView::GetSelection() const
{
    const auto* list = FindList(m_window);
    return list ? list->Selection() : -1;
}

void ListView::Select(int index) const
{
    if (auto* list = FindList(m_window))
        list->Select(index);
}

void ListView::SetColors(const Brush& background, COLORREF text) const
{
    if (auto* list = FindList(m_window))
        list->OverrideColors(background, text);
}
