/*
 * Builds a window of controls from a declared template and runs it, modeless or modal. Create
 * attaches the window, makes the controls row by row, lays them out and only then sends
 * WM_INITDIALOG. After that a changed control or a new size leads to LayOut, which works out the
 * places, and ScrollTo moves the controls there. A modal result travels through a pointer to a
 * variable of DialogBox, which waits until EndDialog fills it or the window is gone.
 */
#include "platform/ui/dialog.h"

#include "platform/ui/application.h"
#include "platform/ui/controls/control_window.h"
#include "platform/ui/internal/canvas.h"
#include "platform/ui/internal/event_loop.h"
#include "platform/ui/internal/page_layout.h"
#include "platform/ui/internal/window_stack.h"

#include <algorithm>

using namespace platform::ui;

namespace {

constexpr int kScrollLine = 20;
constexpr int kRoomAroundFocus = 8;

bool TakesInput(ControlKind kind)
{
    return kind != ControlKind::Label && kind != ControlKind::Icon && kind != ControlKind::Space;
}

// An id without a lookup function falls back to the fixed text, which is empty for a text made
// from an id.
std::u16string Resolve(const DialogText& text, const DialogTexts& texts)
{
    return text.id && texts ? texts(*text.id) : text.fixed;
}

// A window that lays out the rows of a template, scrolls them, and moves the focus.
class DialogWindow : public Canvas {
public:
    DialogWindow(WindowStyle style, int id, WNDPROC procedure) : Canvas(style | WS_VSCROLL, id, std::move(procedure)) {}

    bool IsDialog() const override { return true; }

    // Where a modal dialog leaves its result.
    std::optional<int>* result = nullptr;

    void Build(const DialogTemplate& layout, const DialogTexts& texts)
    {
        SetText(Resolve(layout.caption, texts));
        // Collected aside: while controls are being made m_rows stays empty, so a layout that they
        // ask for returns at once instead of working on half a page.
        std::vector<PageRow> rows;
        for (const DialogRow& row : layout.rows)
            rows.push_back(BuildRow(row, texts));
        m_rows = std::move(rows);
        LayOut();
        // Set after the layout, so that messages caused by the first moves are dropped as well.
        m_initialised = true;
    }

    void OnChildChanged(Window& child) override
    {
        if (child.IsControl())
            LayOut();
    }

    void ScrollIntoView(Window& child) override
    {
        if (!CanScroll())
            return;
        const RECT wanted = child.Placement().Inflated(0, Px(kRoomAroundFocus));
        // Scrolls down by what sticks out below, but not past the child's top. In a view 200 high,
        // a wanted strip from 222 to 258 scrolls by 58, one from -30 to 10 by -30, and one from 40
        // to 300 by 40, which keeps its top in sight.
        ScrollTo(Scroll().pos + std::min(std::max(wanted.bottom - ClientArea().Height(), 0), wanted.top));
    }

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (!m_initialised)
            return 0;
        // Remembered before the message is handled: if the handling moves the focus itself, the
        // default step to the next tab stop is left out.
        const HWND focus = GetFocus();
        const LRESULT answer = Canvas::HandleMessage(message, wParam, lParam);
        // Handling a message can destroy the window, and the rest needs a live one.
        if (!IsAlive())
            return answer;
        if (message == WM_NEXTDLGCTL && focus == GetFocus())
            SetFocus(GetNextDlgTabItem(TopLevel().Handle(), focus, wParam != 0));
        else if (message == WM_VSCROLL && CanScroll())
            ScrollTo(ScrollTarget(Scroll(), Px(kScrollLine), wParam, lParam));
        return answer;
    }

    void OnResized() override
    {
        Canvas::OnResized();
        LayOut();
    }

    HWND BuildCell(const DialogCell& cell, const DialogTexts& texts)
    {
        const WindowStyle style = cell.style | WS_VISIBLE | (TakesInput(cell.kind) ? WindowStyle{WS_TABSTOP} : 0);
        const HWND control = CreateControl(cell.kind, Handle(), cell.id, style);
        if (!cell.text.IsEmpty())
            SetWindowText(control, Resolve(cell.text, texts));
        if (cell.max > cell.min)
            FindAs<ControlWindow>(control)->SetRange(cell.min, cell.max);
        return control;
    }

    PageRow BuildRow(const DialogRow& declared, const DialogTexts& texts)
    {
        PageRow row{.labelAbove = declared.labelAbove};
        std::vector<HWND> labels;
        if (!declared.label.IsEmpty())
            labels.push_back(row.label = BuildCell(LabelCell(declared.label), texts));
        for (const DialogCell& cell : declared.cells) {
            row.cells.push_back({BuildCell(cell, texts), cell.kind, cell.weight, cell.lines});
            if (cell.kind == ControlKind::Label && cell.id == IDC_STATIC)
                labels.push_back(row.cells.back().control);
        }

        // The labels that no code can reach follow the row's first control.
        if (const auto first = std::ranges::find_if(row.cells, TakesInput, &PageCell::kind); first != row.cells.end()) {
            Window& control = *Find(first->control);
            for (const HWND label : labels)
                control.AddCompanion(label);
            // The row's own label comes first in the list, so it names the control; without one,
            // the first label cell does, as in a SpinRow.
            if (!labels.empty())
                control.Widget().setAccessibleName(ToQt(GetWindowText(labels.front())));
        }
        for (size_t i = 0; i < row.cells.size(); ++i) {
            if (declared.cells[i].hidden)
                ShowWindow(row.cells[i].control, false);
        }
        return row;
    }

    void LayOut()
    {
        if (m_rows.empty())
            return;
        SIZE page = Placement().Size();
        m_layout = LayOutPage(m_rows, page);
        // Wrapped text can need more height once the scroll bar takes its width, so everything is
        // laid out again: a page 300 wide with a bar of 16 gets 284.
        if (m_layout.height > page.cy) {
            page.cx -= GetSystemMetrics(SM_CXVSCROLL);
            m_layout = LayOutPage(m_rows, page);
        }
        ScrollTo(Scroll().pos);
    }

    void ScrollTo(int position)
    {
        // The range ends at the last pixel, so a height of 500 gives 0 to 499. The moves below use
        // the position read back from Scroll, which need not be the one asked for.
        SetScroll({0, m_layout.height - 1, Placement().Height(), position});
        // A copy, since a subclassed control hears of its move and may change the page.
        for (const auto& [control, rect] : std::vector{m_layout.places})
            MoveWindow(control, rect.Offset(0, -Scroll().pos));
    }

    std::vector<PageRow> m_rows;
    PageLayout m_layout;
    // WM_INITDIALOG is the first message; what the controls report while they are being made is dropped.
    bool m_initialised = false;
};

HWND Create(const DialogTemplate& layout, const DialogTexts& texts, HWND parent, WindowStyle style, WNDPROC procedure,
            std::optional<int>* result)
{
    const HandlerScope busy;
    auto owned = std::make_unique<DialogWindow>(style, layout.id, std::move(procedure));
    DialogWindow& dialog = *owned;
    if (!Window::Attach(std::move(owned), parent, GetClientRect(parent)))
        return nullptr;
    // Set before WM_INITDIALOG is sent, since the procedure may call EndDialog that early.
    dialog.result = result;
    dialog.Build(layout, texts);
    dialog.Send(WM_INITDIALOG);
    if (style & WS_VISIBLE)
        ShowWindow(dialog.Handle(), true);
    return dialog.IsAlive() ? dialog.Handle() : nullptr;
}

} // namespace

HWND CreateDialog(const DialogTemplate& layout, const DialogTexts& texts, HWND parent, WindowStyle style,
                  WNDPROC procedure)
{
    return Create(layout, texts, parent, style, std::move(procedure), nullptr);
}

int DialogBox(const DialogTemplate& layout, const DialogTexts& texts, HWND parent, WNDPROC procedure)
{
    if (const Window* front = WindowStack::Get().FrontFrame(); front && !IsWindow(parent))
        parent = front->Handle();
    std::optional<int> result;
    const HWND dialog = Create(layout, texts, parent, 0, std::move(procedure), &result);
    // The procedure may have ended the dialog during WM_INITDIALOG; then it is never shown.
    if (!result) {
        ShowWindow(dialog, true);
        RunModalLoop([&] { return result || !IsWindow(dialog); });
    }
    DestroyWindow(dialog);
    return result.value_or(IDCANCEL);
}

void EndDialog(HWND handle, int result)
{
    auto* dialog = Window::FindAs<DialogWindow>(handle);
    if (!dialog || !dialog->IsFrame())
        return;
    // A modal dialog is left for DialogBox to destroy; the result of a modeless one is dropped.
    if (dialog->result)
        *dialog->result = result;
    else
        dialog->Show(false);
    WakeLoop();
}

HWND GetNextDlgTabItem(HWND dialog, HWND from, bool previous)
{
    Window* root = Window::Find(dialog);
    const Window* next = root ? NextTabStop(*root, Window::Find(from), previous) : nullptr;
    return next ? next->Handle() : nullptr;
}
