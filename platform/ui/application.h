#pragma once

#include <functional>
#include <memory>
#include <string_view>

// The connection to the desktop, and the one desktop window that is Ryv's screen. Make it first, on the main thread,
// and destroy it after every window, font and tray icon. The screen appears once a loop runs with a frame to show.
class Application {
public:
    Application(std::u16string_view title, std::u16string_view iconPath);
    ~Application();

    // Makes this the one instance for the folder. When another has it, raises that one's screen and returns false.
    bool ClaimProgramFolder(std::u16string_view folder);

    // Some desktops log out by ending the display, and then no message loop returns. The handler runs on top of
    // whatever the main thread was doing, and the process ends when it is done.
    void SetDisplayLostHandler(std::function<void()> handler);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Logical pixels per inch, the same along both axes and for the whole run.
int GetScreenDpi();

// Any thread. The main thread runs posted work and posted messages in the order of posting, in whichever loop is
// running, modal ones included.
void PostToMainThread(std::function<void()> work);
// Runs what has been posted so far, for shutting down without losing any of it.
void RunPostedWork();

// SIGTERM, SIGINT, SIGHUP and logging out first end every menu and modal dialog; then the message loop calls the
// handler, which is to take the road of Quit. The loop ends afterwards in any case.
void SetQuitRequestHandler(std::function<void()> handler);

// Runs until PostQuitMessage and returns its code, after running the work posted until then.
int RunMessageLoop();
// From here on every modal loop ends at once.
void PostQuitMessage(int exitCode);

// Handles input, timers and posted work until the condition holds. False when it ended because Ryv is quitting.
bool RunModalLoop(const std::function<bool()>& finished);
