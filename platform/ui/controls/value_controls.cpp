/*
 * Wraps Qt's slider, spin box and date field as controls that hold a number or an optional date.
 * The window classes settle ranges, keys and sizes, and the TrackBar, UpDown and DatePicker
 * methods at the end read and write the values through a window handle. Slider changes made by the
 * program are kept silent, so that they do not come back as TBN_POSCHANGED. OptionalDate joins a
 * check box and a date field, where the box decides whether there is a date at all.
 */
#include "platform/ui/controls/control_window.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QSlider>
#include <QSpinBox>

namespace platform::ui {
namespace {

bool IsArrow(int virtualKey)
{
    // The four arrow codes follow one another: left, up, right, down.
    return virtualKey >= VK_LEFT && virtualKey <= VK_DOWN;
}

class TrackBarWindow : public ControlOf<QSlider> {
public:
    TrackBarWindow(WindowStyle style, int id) : ControlOf(style, id)
    {
        Native().setOrientation(Qt::Horizontal);
        NotifyOn(&Native(), &QSlider::valueChanged, TBN_POSCHANGED);
    }

    void SetRange(int min, int max) override
    {
        // A narrower range can move the value, which would otherwise send TBN_POSCHANGED.
        const QSignalBlocker silence{Native()};
        Native().setRange(min, max);
        // A fifth of the range: 0 to 100 gives 20, while 0 to 3 gives 0 and is raised to 1.
        Native().setPageStep(std::max((max - min) / 5, 1));
    }

    bool WantsKey(int virtualKey) const override { return virtualKey == VK_LEFT || virtualKey == VK_RIGHT; }
};

class UpDownWindow : public ControlOf<QSpinBox> {
public:
    UpDownWindow(WindowStyle style, int id) : ControlOf(style, id)
    {
        // Keeps digits and signs the same whatever the desktop's language.
        Native().setLocale(QLocale::c());
        // With a minimum of 10, a typed 5 becomes 10 instead of falling back to the previous
        // value.
        Native().setCorrectionMode(QSpinBox::CorrectToNearestValue);
    }

    void SetRange(int min, int max) override { Native().setRange(min, max); }
    std::u16string GetText() const override { return Native().cleanText().toStdU16String(); }
    int NaturalWidth() const override { return Px(50); }
    bool WantsKey(int virtualKey) const override { return IsArrow(virtualKey); }
};

// A check box and a date field that take one place in the tab order; Space works the box from either.
// There is no drop-down calendar: Qt's speaks the desktop's language, and runs a loop that quitting cannot unwind.
class OptionalDate : public QWidget {
public:
    OptionalDate()
    {
        date.setDisplayFormat("yyyy-MM-dd");
        date.setDateRange({100, 1, 1}, {9999, 12, 31});
        date.installEventFilter(this);
        // Done before the connection below, so the handler does not run during construction; the
        // date field starts out enabled to match.
        hasDate.setChecked(true);
        connect(&hasDate, &QCheckBox::toggled, this, [this](bool checked) {
            // Must be read before setEnabled, because disabling a widget takes its focus away.
            // Focus that was elsewhere stays there.
            const bool focused = hasDate.hasFocus() || date.hasFocus();
            date.setEnabled(checked);
            if (focused)
                Focused().setFocus();
        });
    }

    QWidget& Focused() { return hasDate.isChecked() ? static_cast<QWidget&>(date) : hasDate; }

    // Both are members as well as children: they are destroyed before the QWidget base, which then
    // finds no children left to delete.
    QCheckBox hasDate{this};
    QDateEdit date{QDate::currentDate(), this};

private:
    // Watches only the date field. Returning true keeps the space out of it; on the box itself, Qt
    // handles Space.
    bool eventFilter(QObject*, QEvent* event) override
    {
        const bool isSpace =
            event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
        if (isSpace)
            hasDate.toggle();
        return isSpace;
    }

    void resizeEvent(QResizeEvent*) override
    {
        const int boxWidth = Px(20);
        hasDate.setGeometry(0, 0, boxWidth, height());
        date.setGeometry(boxWidth, 0, width() - boxWidth, height());
    }
};

class DatePickerWindow : public ControlOf<OptionalDate> {
public:
    DatePickerWindow(WindowStyle style, int id) : ControlOf(style, id) {}

    QWidget& FocusWidget() const override { return Native().Focused(); }
    int MinimumWidth() const override { return Px(118); }
    // Arrows are of use only while the date field is enabled.
    bool WantsKey(int virtualKey) const override { return IsArrow(virtualKey) && Native().hasDate.isChecked(); }
};

} // namespace

std::unique_ptr<ControlWindow> MakeTrackBar(WindowStyle style, int id)
{
    return std::make_unique<TrackBarWindow>(style, id);
}

std::unique_ptr<ControlWindow> MakeUpDown(WindowStyle style, int id)
{
    return std::make_unique<UpDownWindow>(style, id);
}

std::unique_ptr<ControlWindow> MakeDatePicker(WindowStyle style, int id)
{
    return std::make_unique<DatePickerWindow>(style, id);
}

} // namespace platform::ui

using namespace platform::ui;

void TrackBar::SetPos(int position) const
{
    if (auto* slider = WidgetOf<QSlider>(m_window)) {
        const QSignalBlocker silence{slider};
        // Qt limits the position to the range, so SetRange has to come first: in Qt's default
        // range of 0 to 99, 150 becomes 99.
        slider->setValue(position);
    }
}

int TrackBar::GetPos() const
{
    const auto* slider = WidgetOf<QSlider>(m_window);
    return slider ? slider->value() : 0;
}

void UpDown::SetPos(int position) const
{
    if (auto* spin = WidgetOf<QSpinBox>(m_window))
        spin->setValue(position);
}

int UpDown::GetPos() const
{
    auto* spin = WidgetOf<QSpinBox>(m_window);
    if (!spin)
        return 0;
    // A soft key reads the number while it is still being typed.
    spin->interpretText();
    return spin->value();
}

void DatePicker::SetDate(std::optional<std::chrono::year_month_day> date) const
{
    const auto* picker = Window::FindAs<DatePickerWindow>(m_window);
    if (!picker)
        return;
    // An impossible date such as 30 February counts as none. The box is then cleared and the field
    // keeps its former date.
    const bool exists = date && date->ok();
    picker->Native().hasDate.setChecked(exists);
    if (exists)
        picker->Native().date.setDate(QDate(int{date->year()}, unsigned{date->month()}, unsigned{date->day()}));
}

std::optional<std::chrono::year_month_day> DatePicker::GetDate() const
{
    const auto* picker = Window::FindAs<DatePickerWindow>(m_window);
    if (!picker || !picker->Native().hasDate.isChecked())
        return std::nullopt;
    // Takes in what has been typed but not yet committed.
    picker->Native().date.interpretText();
    const QDate date = picker->Native().date.date();
    return std::chrono::year{date.year()} / date.month() / date.day();
}
