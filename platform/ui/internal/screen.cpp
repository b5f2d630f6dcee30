/*
 * Runs the single desktop window: a title strip above, a soft-key bar below and the frames between
 * them. ShowChrome and ShowBalloon record what is up, and UpdateBalloon gives the soft keys to the
 * balloon if there is one, otherwise to the frame. Changes of size or activation are passed on to
 * the window stack.
 */
#include "platform/ui/internal/screen.h"

#include "platform/ui/internal/chrome.h"
#include "platform/ui/internal/qt.h"
#include "platform/ui/internal/theme.h"
#include "platform/ui/internal/window_stack.h"

#include <QEvent>

namespace platform::ui {
namespace {

constexpr int kStripHeight = 26;
constexpr int kShortestSide = 240;

Screen* g_screen = nullptr;

} // namespace

Screen::Screen(std::u16string_view title, QSize size)
{
    g_screen = this;
    // Reads m_frame at the time of the press, so the command reaches the frame shown then.
    const auto sendCommand = [this](int id) { SendMessage(m_frame, WM_COMMAND, MAKEWPARAM(id, 0)); };
    m_strip = new TitleStrip{this, sendCommand};
    m_bar = new SoftKeyBar{this, [=, this](int id) { m_balloon ? m_balloon->Press(id) : void(sendCommand(id)); }};
    setWindowTitle(ToQt(title));
    // The smaller value wins per side: at a scale of 1, a size of 200 by 300 gives a minimum of
    // 200 by 240.
    setMinimumSize(size.boundedTo({Px(kShortestSide), Px(kShortestSide)}));
    resize(size);
    PlaceStrips();
}

Screen::~Screen()
{
    g_screen = nullptr;
}

Screen& Screen::Get()
{
    if (!g_screen)
        qFatal("Windows need an Application");
    return *g_screen;
}

RECT Screen::FrameArea(bool fullScreen) const
{
    // Full screen gives up only the title strip; the soft-key bar keeps its room. At a scale of 1,
    // a 240 by 320 screen leaves 294 or 268 rows.
    return {0, fullScreen ? 0 : Px(kStripHeight), width(), height() - Px(kStripHeight)};
}

void Screen::ShowChrome(HWND frame, std::u16string_view title, const Chrome& chrome)
{
    m_frame = frame;
    m_strip->setHidden(chrome.fullScreen);
    m_strip->SetTitle(title.empty() ? windowTitle().toStdU16String() : std::u16string{title}, chrome.button);
    m_frameKeys = chrome.softKeys;
    UpdateBalloon();
}

void Screen::ShowBalloon(Balloon* balloon)
{
    if (Balloon* former = std::exchange(m_balloon, balloon))
        former->hide();
    UpdateBalloon();
}

void Screen::NotePress(QPoint at)
{
    // Presses on the strips or on the balloon itself leave it up, so its soft keys stay usable.
    if (m_balloon && FrameArea(m_strip->isHidden()).Contains(FromQt(at)) && !m_balloon->geometry().contains(at))
        ShowBalloon(nullptr);
}

void Screen::UpdateBalloon()
{
    m_bar->SetKeys(m_balloon ? m_balloon->Keys() : m_frameKeys);
    if (!m_balloon)
        return;
    m_balloon->Place(FrameArea(m_strip->isHidden()));
    m_balloon->raise();
    m_balloon->show();
}

void Screen::PressSoftKey(int index)
{
    m_bar->Press(index);
}

void Screen::AppearIfReady()
{
    if (m_frame && !isVisible())
        BringForward();
}

void Screen::BringForward()
{
    if (!m_frame)
        return;
    // Clears only the minimized flag, so a maximized screen stays maximized.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    if (isVisible() && !isActiveWindow())
        raise();
    show();
    activateWindow();
}

bool Screen::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Close:
        // Closing only minimizes; the screen and its frames live on.
        event->ignore();
        showMinimized();
        return true;
    case QEvent::Resize:
        // Strips first, then the frames between them, then the balloon over those.
        PlaceStrips();
        WindowStack::Get().FitFrames();
        UpdateBalloon();
        break;
    case QEvent::ActivationChange:
    case QEvent::WindowStateChange:
        // Stored before Update runs, so that HasDesktopFocus already gives the new state.
        m_hasDesktopFocus = isActiveWindow() && !isMinimized();
        WindowStack::Get().Update();
        break;
    default: break;
    }
    return QWidget::event(event);
}

void Screen::PlaceStrips()
{
    const RECT frames = FrameArea(false);
    m_strip->setGeometry(0, 0, width(), frames.top);
    m_bar->setGeometry(0, frames.bottom, width(), height() - frames.bottom);
}

} // namespace platform::ui
