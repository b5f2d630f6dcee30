/*
 * Drives the program's windows by sending Qt input events to the one Screen and then running the
 * event loop. The actions turn window points into screen points, pass them to the Inject functions
 * and end in Settle, so that their effects show when they return. Texts are gathered both from
 * what is drawn and from what Qt widgets hold. A modal loop keeps the call that opened it from
 * returning, so a timer in Impl runs the steps queued by InNextModal inside that loop. The screen,
 * the window stack and the input clock are shared by the whole process.
 */
#include "tests/support/ui_driver.h"

#include "common/ui/hidpi.h"
#include "platform/ui/application.h"
#include "platform/ui/internal/event_loop.h"
#include "platform/ui/internal/input.h"
#include "platform/ui/internal/key_codes.h"
#include "platform/ui/internal/qt.h"
#include "platform/ui/internal/window_stack.h"
#include "tests/support/wait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace platform::ui;

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

struct ScreenText {
    std::u16string text;
    RECT rect;
};

// One for the process, and never destroyed: Qt cannot be shut down from a static destructor.
void StartApplication()
{
    [[maybe_unused]] static const Application* const application = new Application{u"Ryv PDA", {}};
    g_HIDPI_LogPixelsX = g_HIDPI_LogPixelsY = GetScreenDpi();
}

// The test's own clock for input, on which gestures lie far apart unless they are meant to belong together.
quint64 g_inputTime = 0;
// Qt's timestamps are in milliseconds, so this is ten seconds, far beyond the usual double-click
// interval.
constexpr quint64 kLongPause = 10'000;

void Inject(QInputEvent&& event)
{
    Screen::Get().AppearIfReady();
    event.setTimestamp(++g_inputTime);
    // The event goes to the window and not to a widget, so Qt itself picks the receiver, as with
    // real input. Without a native window the event is dropped, though the clock has moved on.
    if (QWindow* window = Screen::Get().windowHandle())
        QCoreApplication::sendEvent(window, &event);
}

void InjectMouse(QEvent::Type type, Qt::MouseButton button, POINT onScreen)
{
    const QPointF at = ToQt(onScreen);
    // Qt wants the button that changed and the buttons held after the event. A left press gives
    // left for both, a move gives none and left, a release gives left and none.
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    Inject(QMouseEvent{type, at, at, Screen::Get().mapToGlobal(at), changed, held, Qt::NoModifier});
}

void InjectClick(Qt::MouseButton button, POINT onScreen)
{
    // The pause comes before the press, so this click cannot join an earlier one. From clock 0,
    // two clicks press at 10001 and 20003.
    g_inputTime += kLongPause;
    InjectMouse(QEvent::MouseButtonPress, button, onScreen);
    InjectMouse(QEvent::MouseButtonRelease, button, onScreen);
}

void InjectKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
    Inject(QKeyEvent{QEvent::KeyPress, qtKey, modifiers, text});
    Inject(QKeyEvent{QEvent::KeyRelease, qtKey, modifiers, text});
}

QString TextOfKey(int key, int modifier)
{
    // For these keys the virtual key code is also the character. Others must give no text: VK_LEFT
    // is 0x25, which would type a percent sign.
    const bool types = key == VK_BACK || key == VK_TAB || key == VK_RETURN || key == VK_SPACE ||
                       (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
    if (!types || modifier == VK_CONTROL)
        return {};
    return modifier == VK_SHIFT ? QChar{key} : QChar{key}.toLower();
}

QString TextOfWidget(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    // The displayed text, so a password field gives its mask characters.
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->displayText();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
        return edit->toPlainText();
    // An editable combo box holds a line edit, which ReadScreen meets as a widget of its own;
    // answering here too would list the text twice.
    if (const auto* combo = qobject_cast<const QComboBox*>(widget); combo && !combo->isEditable())
        return combo->currentText();
    return {};
}

std::vector<ScreenText> ReadScreen()
{
    Screen& screen = Screen::Get();
    std::vector<ScreenText> texts;
    // The observer is called while grab() paints. It refers to the local vector, so it must be
    // removed before this function returns.
    SetTextObserver([&](std::u16string_view text, const RECT& rect) { texts.push_back({std::u16string{text}, rect}); });
    screen.grab();
    SetTextObserver(nullptr);
    for (const QWidget* widget : screen.findChildren<QWidget*>()) {
        if (const QString text = TextOfWidget(widget); widget->isVisible() && !text.isEmpty())
            texts.push_back({text.toStdU16String(), FromQt(QRect{widget->mapTo(&screen, QPoint{}), widget->size()})});
    }
    return texts;
}

// Searches depth first. A hidden window rules out all that lies within it; a visible one that is
// no control cannot match, but its children are still searched.
HWND FindVisible(const Window& parent, int id)
{
    for (const Window* child : parent.Children()) {
        if (!child->IsVisible())
            continue;
        if (child->IsControl() && child->Id() == id)
            return child->Handle();
        if (const HWND inner = FindVisible(*child, id))
            return inner;
    }
    return nullptr;
}

POINT Middle(const RECT& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

} // namespace

// Watches for modal loops from a timer, since the test's own code is suspended while one runs.
struct UiDriver::Impl {
    struct Steps {
        std::function<void()> run;
        int nesting;
    };

    void WatchSoon()
    {
        // The next timer is set before Watch runs, because Watch may run steps that open another
        // modal loop and do not return until it closes. With context as the receiver, a pending
        // timer dies with Impl.
        QTimer::singleShot(1, &context, [this] {
            WatchSoon();
            Watch();
        });
    }

    void Watch()
    {
        const uint64_t loop = CurrentModalLoop();
        // Patience counts only while the same modal loop stays open with no steps running in it.
        // Any change of loop, no loop at all, or busy steps start the time again.
        if (loop != watchedLoop || loop == 0 || busyLoops.contains(loop)) {
            watchedLoop = loop;
            watchedSince = Clock::now();
        }
        // Relies on later loops having higher numbers. After loop 4 was served, falling back to
        // loop 3 runs nothing, while a new loop 5 takes the next steps. Queued input is handled
        // first, so the steps find the loop up to date.
        if (loop > lastServedLoop && !waiting.empty() && !HasQueuedInput()) {
            RunNextSteps(loop);
        } else if (Clock::now() - watchedSince > kPatience) {
            ADD_FAILURE() << "A menu or dialog was left open";
            PostQuitMessage(1);
        }
    }

    // Steps that were given from within other steps come first.
    void RunNextSteps(uint64_t loop)
    {
        // max_element gives the first of equals, so steps of the same depth keep their order. With
        // depths 0, 0 and 1 waiting, the third runs first, then the first, then the second.
        const auto next = std::ranges::max_element(waiting, {}, &Steps::nesting);
        // Taken out of the vector before it runs, since the steps may call InNextModal, which adds
        // to the vector and can invalidate the iterator.
        const std::function<void()> run = std::move(next->run);
        waiting.erase(next);
        // Marked as served before the steps run, or a timer firing during them would give this
        // loop the next steps too.
        lastServedLoop = loop;
        busyLoops.insert(loop);
        run();
        busyLoops.erase(loop);
    }

    QObject context;
    std::vector<Steps> waiting;
    std::set<uint64_t> busyLoops;
    uint64_t lastServedLoop = 0;
    uint64_t watchedLoop = 0;
    Clock::time_point watchedSince = Clock::now();
};

UiDriver::UiDriver(SIZE screen)
{
    StartApplication();
    // Made only now, because its timer needs the application to exist.
    m_impl = std::make_unique<Impl>();
    m_impl->WatchSoon();
    Screen::Get().setMinimumSize(0, 0);
    Screen::Get().resize(screen.cx, screen.cy);
    Screen::Get().show();
    EXPECT_TRUE(WaitFor([] { return Screen::Get().HasDesktopFocus(); }));
}

UiDriver::~UiDriver()
{
    EXPECT_TRUE(m_impl->waiting.empty()) << "An expected menu or dialog never opened";
    // Windows go before the loop is reset, so that work posted while they are destroyed is dropped
    // as well.
    WindowStack::Get().DestroyAll();
    ResetEventLoop();
    SetKeyboardHook(nullptr);
    HideTitleIcon();
}

HWND UiDriver::CreateFrame()
{
    return CreateWindow(nullptr, WS_VISIBLE, {}, [](HWND, UINT, WPARAM, LPARAM) { return LRESULT{0}; });
}

HWND UiDriver::ActiveWindow() const
{
    const Window* active = WindowStack::Get().Active();
    return active ? active->Handle() : nullptr;
}

HWND UiDriver::FindControl(int id) const
{
    const Window* active = WindowStack::Get().Active();
    return active ? FindVisible(*active, id) : nullptr;
}

void UiDriver::ResizeScreen(SIZE size)
{
    Screen::Get().resize(size.cx, size.cy);
    Settle();
}

void UiDriver::Tap(HWND window, POINT point)
{
    InjectClick(Qt::LeftButton, ClientToScreen(window, point));
    Settle();
}

void UiDriver::Tap(HWND window)
{
    ASSERT_TRUE(IsWindowVisible(window));
    // As a user would, scroll to a control that lies further down its page.
    if (Window& target = *Window::Find(window); target.Parent())
        target.Parent()->ScrollIntoView(target);
    // The rectangle is read after the scrolling, which may have moved the window. It is in screen
    // coordinates, hence the null window.
    Tap(nullptr, Middle(GetWindowRect(window)));
}

void UiDriver::DoubleTap(HWND window, POINT point)
{
    const POINT at = ClientToScreen(window, point);
    InjectClick(Qt::LeftButton, at);
    // The second click is a press, a double-click event and a release, with no long pause after
    // the first. From clock 0, the five events come at 10001 to 10005.
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
        InjectMouse(type, Qt::LeftButton, at);
    Settle();
}

void UiDriver::TapAndHold(HWND window, POINT point)
{
    InjectClick(Qt::RightButton, ClientToScreen(window, point));
    Settle();
}

void UiDriver::PenDown(HWND window, POINT point)
{
    g_inputTime += kLongPause;
    InjectMouse(QEvent::MouseButtonPress, Qt::LeftButton, ClientToScreen(window, point));
    Settle();
}

void UiDriver::PenMove(HWND window, POINT point)
{
    // Reports the left button as held, so it belongs between PenDown and PenUp. Neither of the two
    // later calls adds a long pause.
    InjectMouse(QEvent::MouseMove, Qt::LeftButton, ClientToScreen(window, point));
    Settle();
}

void UiDriver::PenUp(HWND window, POINT point)
{
    InjectMouse(QEvent::MouseButtonRelease, Qt::LeftButton, ClientToScreen(window, point));
    Settle();
}

void UiDriver::Wheel(HWND window, POINT point, int notches)
{
    const QPointF at = ToQt(ClientToScreen(window, point));
    // Qt counts a turn that scrolls up as positive, hence the minus. Two notches down give -240,
    // at 120 a step.
    const QPoint turn{0, -notches * QWheelEvent::DefaultDeltasPerStep};
    Inject(QWheelEvent{at, Screen::Get().mapToGlobal(at), {}, turn, {}, {}, Qt::NoScrollPhase, false});
    Settle();
}

void UiDriver::TapText(std::u16string_view text)
{
    Settle();
    const std::vector<ScreenText> texts = ReadScreen();
    // What is drawn last lies on top, and a menu lies over the controls too.
    const RECT active = GetWindowRect(ActiveWindow());
    // With a popup in front, only a text whose middle lies inside it counts, so the same word
    // behind it is not tapped. With a frame in front, the whole screen counts.
    const bool inMenu = !WindowStack::Get().Active() || !WindowStack::Get().Active()->IsFrame();
    const auto found = std::find_if(texts.rbegin(), texts.rend(), [&](const ScreenText& shown) {
        return shown.text == text && (!inMenu || active.Contains(Middle(shown.rect)));
    });
    ASSERT_TRUE(found != texts.rend()) << "Not on the screen: " << ToQt(text).toStdString();
    Tap(nullptr, Middle(found->rect));
}

void UiDriver::Key(int virtualKey, int modifier)
{
    const auto named = std::ranges::find(kKeyCodes, virtualKey, &KeyCode::virtualKey);
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, modifier == VK_SHIFT);
    modifiers.setFlag(Qt::ControlModifier, modifier == VK_CONTROL);
    // Keys missing from the table pass unchanged, as letters and digits have the same code in both
    // systems: 'A' is 0x41 in each.
    InjectKey(named == std::end(kKeyCodes) ? virtualKey : named->qtKey, modifiers, TextOfKey(virtualKey, modifier));
    Settle();
}

void UiDriver::Type(std::u16string_view text)
{
    // Goes by whole code points, so a character outside the basic plane is one key press and not
    // two halves. Qt names letter keys by their capitals: "a" is sent as key 'A' with the text
    // "a".
    for (const char32_t c : ToQt(text).toUcs4()) {
        if (c == '\n' || c == '\r')
            InjectKey(Qt::Key_Return, {}, "\r");
        else
            InjectKey(QChar::toUpper(c), {}, QString::fromUcs4(&c, 1));
    }
    Settle();
}

void UiDriver::InNextModal(std::function<void()> steps)
{
    // Rules out the loop that is open now, even if it was never served, so the steps wait for one
    // that opens later. The depth is the number of loops with steps still running: 0 from the test
    // itself, 1 from within the steps of one dialog.
    m_impl->lastServedLoop = std::max(m_impl->lastServedLoop, CurrentModalLoop());
    m_impl->waiting.push_back({std::move(steps), static_cast<int>(m_impl->busyLoops.size())});
}

void UiDriver::Settle()
{
    // Bounded, because another thread may never stop posting.
    constexpr int kSpareRounds = 50;
    // Rounds that leave input queued are not counted. The fiftieth round that leaves none ends the
    // loop, even if other work remains.
    for (int spare = kSpareRounds; RunLoopOnce() && (HasQueuedInput() || --spare > 0);) {
    }
}

bool UiDriver::WaitFor(const std::function<bool()>& condition)
{
    return WaitUntil([&] {
        // Settles before each check, since the condition may depend on work that only this
        // thread's loop can run.
        Settle();
        return condition();
    });
}

std::vector<std::u16string> UiDriver::ScreenTexts()
{
    Settle();
    std::vector<std::u16string> texts;
    for (ScreenText& shown : ReadScreen())
        texts.push_back(std::move(shown.text));
    return texts;
}

std::optional<RECT> UiDriver::WhereIs(std::u16string_view prefix)
{
    Settle();
    const std::vector<ScreenText> texts = ReadScreen();
    const auto found = std::find_if(texts.rbegin(), texts.rend(),
                                    [&](const ScreenText& shown) { return shown.text.starts_with(prefix); });
    return found != texts.rend() ? std::optional{found->rect} : std::nullopt;
}

bool UiDriver::Shows(std::u16string_view text)
{
    return std::ranges::count(ScreenTexts(), text) > 0;
}

std::u16string UiDriver::SoftKeyCaption(int index) const
{
    const Window* front = WindowStack::Get().FrontFrame();
    return front ? WindowStack::Get().ChromeOf(front->Handle())->softKeys.at(index).caption : std::u16string{};
}

Bitmap UiDriver::Screenshot()
{
    Settle();
    const QImage image = Screen::Get().grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto* pixels = reinterpret_cast<const uint32_t*>(image.constBits());
    // Four-byte pixels leave no padding at the end of a row, so the byte count gives the exact
    // number of pixels: 76800 for an image of 240 by 320.
    return Bitmap{{image.width(), image.height()}, {pixels, image.sizeInBytes() / sizeof *pixels}};
}

COLORREF UiDriver::ColorAt(HWND window, POINT point)
{
    // Screenshot settles first and the point is converted after that, so the point follows a
    // window that pending work has moved.
    const QRgb pixel = Screenshot().GetPixel(ClientToScreen(window, point));
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

void UiDriver::SaveScreenshot(const std::string& pngPath)
{
    EXPECT_TRUE(Screenshot().Native()->image.save(QString::fromStdString(pngPath)));
}

} // namespace testing_support
