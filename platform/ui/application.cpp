#include "platform/ui/application.h"

#include "platform/log.h"
#include "platform/ui/internal/event_loop.h"
#include "platform/ui/internal/folder_claim.h"
#include "platform/ui/internal/input.h"
#include "platform/ui/internal/qt.h"
#include "platform/ui/internal/screen.h"
#include "platform/ui/internal/theme.h"
#include "platform/ui/internal/window_stack.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QSessionManager>
#include <QThreadPool>
#include <QWindow>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace platform::ui;

namespace {

constexpr int kStandardDpi = 96;
constexpr int kMaxDpi = 480;
constexpr QSize kDefaultScreen{360, 560};
constexpr int kIconSide = 96;
constexpr int kMinScreenSide = 120;
constexpr int kMaxScreenSide = 8192;

int ReadDpi()
{
    const char* setting = std::getenv("RYV_DPI");
    if (!setting)
        return kStandardDpi;
    const int dpi = std::atoi(setting);
    if (dpi >= kStandardDpi && dpi <= kMaxDpi)
        return dpi;
    platform::LogFailure("RYV_DPI is ignored", "it must be a number from 96 to 480");
    return kStandardDpi;
}

QSize ReadScreenSize()
{
    if (const char* setting = std::getenv("RYV_SCREEN")) {
        int width = 0;
        int height = 0;
        if (std::sscanf(setting, "%5dx%5d", &width, &height) == 2 && std::min(width, height) >= kMinScreenSide &&
            std::max(width, height) <= kMaxScreenSide)
            return {width, height};
        platform::LogFailure("RYV_SCREEN is ignored", "it must be a size such as 240x320");
    }
    return {Px(kDefaultScreen.width()), Px(kDefaultScreen.height())};
}

// Naming the format keeps Qt from loading every image plug-in to ask it.
QIcon LoadIcon(std::u16string_view path)
{
    QImageReader reader{ToQt(path), "png"};
    reader.setAutoDetectImageFormat(false);
    reader.setScaledSize({kIconSide, kIconSide});
    return QPixmap::fromImage(reader.read());
}

void CatchQuitSignals()
{
    struct sigaction action {};
    action.sa_handler = [](int) { RequestQuit(); };
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

// When the display goes away, Qt calls exit() from the depths of the message loop. The objects of the calling thread
// are the first that exit() destroys, so every static one is still whole at this point.
struct ExitWatch {
    ~ExitWatch()
    {
        if (!handler)
            return;
        // No modal loop may ask Qt for events again.
        RequestQuit();
        handler();
        std::_Exit(EXIT_SUCCESS);
    }

    std::function<void()> handler;
};
thread_local ExitWatch t_exitWatch;

// When a Wayland compositor goes away, Qt says so and calls _exit(). Its message is the only chance to save.
void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    constexpr std::chrono::seconds kTimeToSave{30};
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    if (!message.startsWith("The Wayland connection"))
        return;
    // Several threads may notice it, and saving runs the posted work.
    const auto exitOnce = [] {
        if (static bool exiting = false; !std::exchange(exiting, true))
            std::exit(EXIT_FAILURE);
    };
    if (IsMainThread())
        return exitOnce();
    PostToMainThread(exitOnce);
    std::this_thread::sleep_for(kTimeToSave);
}

// Sees every event first: it takes the screen's input, and turns the end of the session into a request to quit.
class QtApplication : public QApplication {
public:
    using QApplication::QApplication;

    const Screen* screen = nullptr;

private:
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (!IsMainThread())
            return QApplication::notify(receiver, event);
        if (receiver == this && event->type() == QEvent::Quit) {
            RequestQuit();
            return true;
        }
        if (screen && receiver == screen->windowHandle() && QueueInput(*event))
            return true;
        const HandlerScope busy;
        return QApplication::notify(receiver, event);
    }
};

} // namespace

struct Application::Impl {
    char name[4] = "Ryv";
    char* arguments[2] = {name, nullptr};
    int argumentCount = 1;
    QtApplication qt{argumentCount, arguments};
    std::unique_ptr<Screen> screen;
    std::unique_ptr<FolderClaim> claim;
};

Application::Application(std::u16string_view title, std::u16string_view iconPath)
{
    CatchQuitSignals();
    // A file that reaches the user's size limit is a write that fails, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    // Everything is drawn in software; setting up OpenGL would only cost time and memory.
    setenv("QT_XCB_GL_INTEGRATION", "none", false);
    qInstallMessageHandler(OnQtMessage);
    m_impl = std::make_unique<Impl>();
    // Qt has switched to the user's locale, but numbers and dates are written the same way everywhere.
    std::setlocale(LC_NUMERIC, "C");
    std::setlocale(LC_TIME, "C");

    QApplication::setQuitOnLastWindowClosed(false);
    // Qt would start a thread for each core to paint a tall shape.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    if (!iconPath.empty())
        QApplication::setWindowIcon(LoadIcon(iconPath));
    // The session's request to save is no reason to quit: it also comes for a snapshot, and a logout can be called off.
    QObject::connect(&m_impl->qt, &QGuiApplication::saveStateRequest, [](QSessionManager& session) {
        session.setRestartCommand({QCoreApplication::applicationFilePath()});
    });
    SetBitmapPixelRatio(m_impl->qt.devicePixelRatio());
    StartEventLoop();
    InstallTheme();
    m_impl->screen = std::make_unique<Screen>(title, ReadScreenSize());
    m_impl->qt.screen = m_impl->screen.get();
}

Application::~Application()
{
    t_exitWatch.handler = nullptr;
    WindowStack::Get().DestroyAll();
    ResetEventLoop();
    m_impl->qt.screen = nullptr;
    m_impl->screen.reset();
    ReleaseFonts();
}

bool Application::ClaimProgramFolder(std::u16string_view folder)
{
    m_impl->claim = std::make_unique<FolderClaim>(ToQt(folder).toStdString(), [] { Screen::Get().BringForward(); });
    return m_impl->claim->IsOurs();
}

void Application::SetDisplayLostHandler(std::function<void()> handler)
{
    t_exitWatch.handler = std::move(handler);
}

int GetScreenDpi()
{
    static const int dpi = ReadDpi();
    return dpi;
}
