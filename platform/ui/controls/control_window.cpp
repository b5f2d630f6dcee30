/*
 * Makes controls of each kind and does what they have in common: fonts, colours and reports to the
 * parent. CreateControl builds the window, hands it to its parent and then shows it; from then on
 * the views find it again by handle, or by id through GetDlgItem. Colours come from the parent,
 * which is asked with WM_CTLCOLOR, and end up in the widget's palette.
 */
#include "platform/ui/controls/control_window.h"

#include "platform/unicode.h"

#include <QApplication>

#include <algorithm>

namespace platform::ui {
namespace {

std::unique_ptr<ControlWindow> MakeControl(ControlKind kind, WindowStyle style, int id)
{
    switch (kind) {
    case ControlKind::Label: return MakeLabel(style, id);
    case ControlKind::Button: return MakeButton(style, id);
    case ControlKind::CheckBox: return MakeCheckBox(style, id);
    case ControlKind::Edit: return style & ES_MULTILINE ? MakeMultiLineEdit(style, id) : MakeEdit(style, id);
    case ControlKind::ComboBox: return MakeComboBox(style, id);
    case ControlKind::TrackBar: return MakeTrackBar(style, id);
    case ControlKind::UpDown: return MakeUpDown(style, id);
    case ControlKind::ListView: return MakeListView(style, id);
    case ControlKind::DatePicker: return MakeDatePicker(style, id);
    case ControlKind::Icon: return MakeIcon(style, id);
    case ControlKind::Space: break;
    }
    return MakeSpace(style, id);
}

} // namespace

ControlWindow::ControlWindow(std::unique_ptr<QWidget> widget, WindowStyle style, int id)
    : Window(std::move(widget), style, id)
{
    Widget().setObjectName(QString::number(id));
    // Named in full because a derived SetColors cannot run yet: during this constructor the object
    // is still only a ControlWindow.
    ControlWindow::SetColors({}, kInk);
}

void ControlWindow::SetFont(const Font& font)
{
    m_font = font;
    Widget().setFont(font.Native().shapedFont);
    // The height of a field follows from its font, so the parent has to place its children anew.
    NeedsLayout();
}

void ControlWindow::AskForColors()
{
    DC dc;
    CTLCOLOR request{.dc = dc, .control = Handle()};
    // The parent answers in two places, the brush in the record and the text colour on the DC.
    // Both are read only after Send returns.
    Parent()->Send(WM_CTLCOLOR, 0, RecordToParam(request));
    SetColors(request.brush, dc.GetTextColor());
}

void ControlWindow::SetColors(const Brush& background, COLORREF text)
{
    // Stored before the early return below, because two different patterns give the same
    // transparent base and would look like no change.
    m_background = background;
    // A pattern is the parent's own, and simply shows through.
    const QColor base = background.Color() ? ToQColor(*background.Color()) : Qt::transparent;
    QPalette palette = Widget().palette();
    if (palette.color(QPalette::Base) == base && palette.color(QPalette::Active, QPalette::Text) == ToQColor(text))
        return;
    palette.setColor(QPalette::Base, base);
    // The disabled group is left out, so greyed text keeps its own colour.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, ToQColor(text));
        palette.setColor(group, QPalette::WindowText, ToQColor(text));
    }
    Widget().setPalette(palette);
}

void ControlWindow::Notify(int code)
{
    // Widgets can signal at odd moments, so the parent is reached for only while the window is
    // alive.
    if (IsAlive())
        Parent()->Send(WM_COMMAND, MAKEWPARAM(Id(), code), ToParam(Handle()));
}

void ControlWindow::NeedsLayout()
{
    if (IsAlive())
        Parent()->OnChildChanged(*this);
}

void UsePlainPalette(QWidget& popup)
{
    QPalette palette = QApplication::palette();
    // With every bit set, each colour counts as chosen for this widget, and none is inherited from
    // the control that owns the popup.
    palette.setResolveMask(~QPalette::ResolveMask{0});
    popup.setPalette(palette);
}

} // namespace platform::ui

using namespace platform::ui;

HWND CreateControl(ControlKind kind, HWND parent, int id, WindowStyle style, const RECT& rect)
{
    std::unique_ptr<ControlWindow> owned = MakeControl(kind, style | WS_CHILD, id);
    // Taken before the move, which leaves `owned` empty. After a failed Attach the reference must
    // not be used.
    ControlWindow& control = *owned;
    if (!Window::Attach(std::move(owned), parent, rect))
        return nullptr;
    control.Show(style & WS_VISIBLE);
    return control.Handle();
}

HWND GetDlgItem(HWND parentHandle, int id)
{
    const Window* parent = Window::Find(parentHandle);
    // Ids of 0 and below are never found, so any number of controls may share them. Of several
    // children with the same positive id, the first is returned.
    if (!parent || id <= 0)
        return nullptr;
    const auto found = std::ranges::find(parent->Children(), id, &Window::Id);
    return found == parent->Children().end() ? nullptr : (*found)->Handle();
}

std::u16string Control::GetText(size_t maxLength) const
{
    const std::u16string text = GetText();
    // With two letters followed by a surrogate pair, a limit of 3 would cut the pair in half, so 2
    // units are returned.
    return text.substr(0, platform::SplitsPair(text, maxLength) ? maxLength - 1 : maxLength);
}

void Control::SetFont(const Font& font) const
{
    if (auto* control = Window::FindAs<ControlWindow>(m_window))
        control->SetFont(font);
}
