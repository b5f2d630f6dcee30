#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/internal/qt.h"
#include "platform/ui/internal/theme.h"
#include "platform/ui/internal/window_object.h"

#include <QPaintEvent>

namespace platform::ui {

// A window that is one of Qt's widgets. It also tells a dialog how much room it needs.
class ControlWindow : public Window {
public:
    bool IsControl() const override { return true; }

    // With its text on one line, and with as many lines as it can be broken into.
    virtual int NaturalWidth() const { return Px(48); }
    virtual int MinimumWidth() const { return Px(24); }
    virtual int HeightFor(int /*width*/, int /*lines*/) const { return FieldHeight(); }
    virtual void SetRange(int /*min*/, int /*max*/) {}

    virtual bool HasContextMenu() const { return IsSubclassed(); }
    virtual bool CanScroll() const { return false; }

    void SetFont(const Font& font);
    const Font& GetFont() const { return m_font; }
    void AskForColors();

protected:
    ControlWindow(std::unique_ptr<QWidget> widget, WindowStyle style, int id);

    LRESULT HandleMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) override { return 0; }
    virtual void SetColors(const Brush& background, COLORREF text);
    const Brush& Background() const { return m_background; }

    int FieldHeight() const { return m_font.Height() + Px(9); }
    // Sends the parent WM_COMMAND.
    void Notify(int code);
    void NeedsLayout();

    template <class Sender, class Signal>
    void NotifyOn(Sender* sender, Signal signal, int code)
    {
        QObject::connect(sender, signal, sender, [this, code] { Notify(code); });
    }

private:
    Font m_font;
    Brush m_background;
};

// A control and the type of its widget.
template <class QtWidget>
class ControlOf : public ControlWindow {
public:
    QtWidget& Native() const { return static_cast<QtWidget&>(Widget()); }

protected:
    ControlOf(WindowStyle style, int id) : ControlWindow(std::make_unique<QtWidget>(), style, id) {}
};

// A widget that its control paints.
template <class QtWidget>
class Painted : public QtWidget {
public:
    std::function<void()> paint;

private:
    void paintEvent(QPaintEvent*) override { paint(); }
};

// The widget of a control, for the views of controls.h; null when the window is of another kind.
template <class QtWidget>
QtWidget* WidgetOf(HWND handle)
{
    const Window* window = Window::Find(handle);
    return window ? qobject_cast<QtWidget*>(&window->Widget()) : nullptr;
}

// For the parts of a control that have a ground of their own, whatever the skin: a dropped list, a header.
void UsePlainPalette(QWidget& popup);

std::unique_ptr<ControlWindow> MakeLabel(WindowStyle style, int id);
std::unique_ptr<ControlWindow> MakeButton(WindowStyle style, int id);
std::unique_ptr<ControlWindow> MakeCheckBox(WindowStyle style, int id);
std::unique_ptr<ControlWindow> MakeIcon(WindowStyle style, int id);
std::unique_ptr<ControlWindow> MakeSpace(WindowStyle style, int id);
std::unique_ptr<ControlWindow> MakeEdit(WindowStyle style, int id);
std::unique_ptr<ControlWindow> MakeMultiLineEdit(WindowStyle style, int id);
std::unique_ptr<ControlWindow> MakeComboBox(WindowStyle style, int id);
std::unique_ptr<ControlWindow> MakeTrackBar(WindowStyle style, int id);
std::unique_ptr<ControlWindow> MakeUpDown(WindowStyle style, int id);
std::unique_ptr<ControlWindow> MakeDatePicker(WindowStyle style, int id);
std::unique_ptr<ControlWindow> MakeListView(WindowStyle style, int id);

} // namespace platform::ui
