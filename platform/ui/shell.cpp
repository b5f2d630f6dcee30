/*
 * Passes on what the program wants shown around its windows or done by the desktop. Soft keys,
 * title button and full screen are written to the frame's own chrome record, which the window
 * stack then shows; the title icon goes to the screen's strip, and the rest to Qt or a new
 * process.
 */
#include "platform/ui/shell.h"

#include "platform/log.h"
#include "platform/ui/internal/chrome.h"
#include "platform/ui/internal/qt.h"
#include "platform/ui/internal/window_stack.h"

#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QSystemTrayIcon>

#include <algorithm>

using namespace platform::ui;

namespace {

// For a handle that is not a frame, ChromeOf gives null and the change is not run, so the callers
// need no check.
template <class Change>
void ChangeChrome(HWND frame, Change change)
{
    if (Chrome* chrome = WindowStack::Get().ChromeOf(frame)) {
        change(*chrome);
        WindowStack::Get().UpdateChrome();
    }
}

// Without a scheme the opener would take the text for an option or a file.
bool HasScheme(std::u16string_view link)
{
    const auto isLetter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    const size_t colon = link.find(u':');
    return colon != 0 && colon != link.npos && std::ranges::all_of(link.substr(0, colon), isLetter);
}

} // namespace

void MenuBar::SetCaption(int index, std::u16string_view caption) const
{
    ChangeChrome(m_frame, [&](Chrome& chrome) { chrome.softKeys.at(index).caption = caption; });
}

void MenuBar::Enable(int index, bool enable) const
{
    ChangeChrome(m_frame, [&](Chrome& chrome) { chrome.softKeys.at(index).enabled = enable; });
}

MenuBar SHCreateMenuBar(HWND frame, int leftCommand, int rightCommand)
{
    ChangeChrome(frame, [&](Chrome& chrome) {
        // Replaces both keys as a whole, so captions and states set earlier are lost.
        chrome.softKeys = {SoftKey{{}, leftCommand, true}, SoftKey{{}, rightCommand, true}};
    });
    return MenuBar{frame};
}

void SHInitDialog(HWND frame, TitleButton button)
{
    ChangeChrome(frame, [&](Chrome& chrome) { chrome.button = button; });
}

void SHFullScreen(HWND frame, bool fullScreen)
{
    ChangeChrome(frame, [&](Chrome& chrome) { chrome.fullScreen = fullScreen; });
    WindowStack::Get().FitFrames();
}

void ShowTitleIcon(const Bitmap& icon, std::function<void()> onTap)
{
    // A missing handler becomes an empty function, so that a tap has something to call.
    Screen::Get().Strip().SetIcon(
        icon, onTap ? std::move(onTap) : [] {});
}

void HideTitleIcon()
{
    Screen::Get().Strip().SetIcon({}, nullptr);
}

struct TrayIcon::Impl {
    QSystemTrayIcon icon;
};

TrayIcon::TrayIcon(std::function<void()> onTap) : m_impl(std::make_unique<Impl>())
{
    m_impl->icon.setToolTip(Screen::Get().windowTitle());
    QObject::connect(&m_impl->icon, &QSystemTrayIcon::activated,
                     [onTap = std::move(onTap)](QSystemTrayIcon::ActivationReason reason) {
                         // Trigger is the plain click; a double, middle or context click does not
                         // run the handler.
                         if (reason == QSystemTrayIcon::Trigger)
                             onTap();
                     });
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::SetIcon(const Bitmap& icon)
{
    // A null picture leaves the previous icon standing, and the icon first appears with the first
    // real picture.
    if (!icon)
        return;
    m_impl->icon.setIcon(QPixmap::fromImage(icon.Native()->image));
    m_impl->icon.show();
}

WaitCursor::WaitCursor()
{
    // Qt stacks override cursors, so nested objects each take back only their own.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

void SetClipboardText(std::u16string_view text)
{
    QApplication::clipboard()->setText(ToQt(text).replace("\r\n", "\n"));
}

std::u16string GetClipboardText()
{
    return QApplication::clipboard()->text().toStdU16String();
}

bool OpenLink(std::u16string_view link)
{
    if (!HasScheme(link))
        return false;
    // True says only that xdg-open was started, not that it could open the link.
    const bool started = QProcess::startDetached("xdg-open", {ToQt(link)});
    if (!started)
        platform::LogFailure("cannot open a link", "xdg-open does not start");
    return started;
}
