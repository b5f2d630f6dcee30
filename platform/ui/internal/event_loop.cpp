#include "platform/ui/internal/event_loop.h"

#include "platform/ui/application.h"
#include "platform/ui/internal/input.h"
#include "platform/ui/internal/window_stack.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <sys/eventfd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <deque>
#include <mutex>

namespace platform::ui {
namespace {

using Condition = std::function<bool()>;
using Work = std::function<void()>;

// How long posted work may keep input and painting waiting.
constexpr std::chrono::milliseconds kWorkSlice{20};

// Qt's own queue is not used: this one has a single order, can be drained, and its lock is visible to TSan.
class WorkQueue {
public:
    // True when the queue was empty.
    bool Push(Work work)
    {
        const std::scoped_lock lock{m_lock};
        m_work.push_back(std::move(work));
        return m_work.size() == 1;
    }

    // Empty when there is none.
    Work Pop()
    {
        const std::scoped_lock lock{m_lock};
        if (m_work.empty())
            return {};
        Work work = std::move(m_work.front());
        m_work.pop_front();
        return work;
    }

    size_t Size() const
    {
        const std::scoped_lock lock{m_lock};
        return m_work.size();
    }

private:
    mutable std::mutex m_lock;
    std::deque<Work> m_work;
};

WorkQueue g_posted;
const int g_wakeUp = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
std::atomic<bool> g_quitRequested = false;

thread_local bool t_isMainThread = false;
int g_handlerDepth = 0;
uint64_t g_modalLoopsStarted = 0;
uint64_t g_currentModalLoop = 0;
std::optional<int> g_exitCode;
Work g_quitRequestHandler;

bool IsQuitting()
{
    return g_quitRequested || g_exitCode;
}

// Runs at most what is queued now. Each piece leaves the queue before it runs, so a modal loop inside it goes on
// with the next.
void RunPostedUntil(const Condition& stop)
{
    const HandlerScope busy;
    for (size_t count = g_posted.Size(); count > 0 && !stop(); --count) {
        if (const Work work = g_posted.Pop())
            work();
    }
}

bool HasWork()
{
    return g_posted.Size() > 0 || HasQueuedInput();
}

// Input is handled one event a round, and not from within Qt's dispatching: a key that follows the one that closed a
// menu must reach the dialog that the menu opens.
void RunRound(const Condition& finished, bool mayWait)
{
    if (g_handlerDepth == 0) {
        Window::FreeDestroyed();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    const auto sliceEnd = std::chrono::steady_clock::now() + kWorkSlice;
    RunPostedUntil([&] { return finished() || std::chrono::steady_clock::now() > sliceEnd; });
    if (finished())
        return;

    Screen::Get().AppearIfReady();
    WindowStack::Get().RepairFocus();
    const bool hadInput = DispatchQueuedInput();
    if (finished())
        return;

    const bool idle = mayWait && !hadInput && !HasWork();
    QCoreApplication::processEvents(idle ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
}

void RunUntil(const Condition& finished)
{
    while (!finished())
        RunRound(finished, true);
}

} // namespace

HandlerScope::HandlerScope()
{
    ++g_handlerDepth;
}

HandlerScope::~HandlerScope()
{
    --g_handlerDepth;
}

void StartEventLoop()
{
    t_isMainThread = true;
    auto* notifier = new QSocketNotifier{g_wakeUp, QSocketNotifier::Read, QCoreApplication::instance()};
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        eventfd_t count;
        eventfd_read(g_wakeUp, &count);
    });
}

void ResetEventLoop()
{
    while (g_posted.Size() > 0)
        g_posted.Pop();
    DropQueuedInput();
    g_quitRequested = false;
    g_exitCode.reset();
    g_quitRequestHandler = nullptr;
}

bool IsMainThread()
{
    return t_isMainThread;
}

void WakeLoop()
{
    const int interruptedError = errno;
    eventfd_write(g_wakeUp, 1);
    errno = interruptedError;
}

void RequestQuit()
{
    g_quitRequested = true;
    WakeLoop();
}

bool RunLoopOnce()
{
    const bool hadWork = HasWork();
    RunRound([] { return false; }, false);
    return hadWork || HasWork();
}

uint64_t CurrentModalLoop()
{
    return g_currentModalLoop;
}

} // namespace platform::ui

using namespace platform::ui;

void PostToMainThread(std::function<void()> work)
{
    if (g_posted.Push(std::move(work)))
        WakeLoop();
}

void RunPostedWork()
{
    RunPostedUntil([] { return false; });
}

void SetQuitRequestHandler(std::function<void()> handler)
{
    g_quitRequestHandler = std::move(handler);
}

int RunMessageLoop()
{
    RunUntil(IsQuitting);
    RunPostedWork();
    if (!g_exitCode && g_quitRequestHandler) {
        std::exchange(g_quitRequestHandler, nullptr)();
        RunPostedWork();
    }
    return g_exitCode.value_or(0);
}

void PostQuitMessage(int exitCode)
{
    g_exitCode = exitCode;
    WakeLoop();
}

bool RunModalLoop(const std::function<bool()>& finished)
{
    CancelPointerInput();
    const uint64_t outer = std::exchange(g_currentModalLoop, ++g_modalLoopsStarted);
    RunUntil([&] { return finished() || IsQuitting(); });
    g_currentModalLoop = outer;
    return finished();
}
