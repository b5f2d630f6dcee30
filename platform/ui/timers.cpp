/*
 * Gives windows their numbered, repeating timers on top of Qt's. One object keeps the list of
 * them; Qt reports an expiry by its own timer id, which is looked up there and sent on to the
 * window as WM_TIMER. Setting a timer first stops the one with the same window and id, so a pair
 * is listed at most once.
 */
#include "platform/ui/internal/window_object.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimerEvent>

#include <algorithm>

using namespace platform::ui;

namespace {

// Runs the timers of all windows; there are never more than a handful.
class Timers : public QObject {
public:
    static Timers& Get()
    {
        static QPointer<Timers> instance;
        if (!instance)
            instance = new Timers;
        return *instance;
    }

    void Start(HWND window, int id, std::chrono::milliseconds period)
    {
        m_timers.push_back({window, id, startTimer(period, Qt::PreciseTimer)});
    }

    // Without an id, all of the window's.
    void Stop(HWND window, std::optional<int> id)
    {
        std::erase_if(m_timers, [&](const Timer& timer) {
            // Without an id the timer's id is compared with itself, so the window alone decides.
            const bool matches = timer.window == window && timer.id == id.value_or(timer.id);
            if (matches)
                killTimer(timer.qtId);
            return matches;
        });
    }

private:
    struct Timer {
        HWND window;
        int id;
        int qtId;
    };

    Timers() : QObject(QCoreApplication::instance()) {}

    void timerEvent(QTimerEvent* event) override
    {
        // The handler may set or kill timers, which invalidates the iterator: nothing may use it
        // after the message.
        if (const auto timer = std::ranges::find(m_timers, event->timerId(), &Timer::qtId); timer != m_timers.end())
            SendMessage(timer->window, WM_TIMER, timer->id);
    }

    std::vector<Timer> m_timers;
};

} // namespace

void SetTimer(HWND window, int id, std::chrono::milliseconds period)
{
    if (!IsWindow(window))
        return;
    Timers::Get().Stop(window, id);
    // Qt would fire a period of 0 whenever the event loop is idle.
    Timers::Get().Start(window, id, std::max(period, std::chrono::milliseconds{1}));
}

void KillTimer(HWND window, int id)
{
    if (IsWindow(window))
        Timers::Get().Stop(window, id);
}

void platform::ui::KillTimers(HWND window)
{
    Timers::Get().Stop(window, std::nullopt);
}
