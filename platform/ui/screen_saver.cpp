/*
 * Keeps the desktop's screen saver off over the session bus. The first call asks for an
 * inhibition, further calls within three seconds only restart its timer, and when the timer runs
 * out the cookie from the answer is used to give the inhibition back.
 */
#include "platform/ui/internal/session_bus.h"
#include "platform/ui/shell.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <optional>

using namespace platform::ui;

namespace {

constexpr char kService[] = "org.freedesktop.ScreenSaver";
constexpr std::chrono::seconds kHoldTime{3};

QDBusMessage Call(const char* method, const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, "/org/freedesktop/ScreenSaver", kService, method);
    call.setArguments(arguments);
    // The bus does not launch the service just for this call.
    call.setAutoStartService(false);
    return call;
}

// Inhibits the screen saver until it runs out. Not every desktop lets a program feign activity; all understand this.
class Hold : public QTimer {
public:
    Hold() : QTimer(qApp)
    {
        setSingleShot(true);
        callOnTimeout(this, [this] {
            if (m_cookie)
                QDBusConnection::sessionBus().send(Call("UnInhibit", {*m_cookie}));
            deleteLater();
        });
        Ask<uint>(Call("Inhibit", {"Ryv", "Staying online"}), this, [this](uint cookie) { m_cookie = cookie; });
    }

private:
    std::optional<uint> m_cookie;
};

} // namespace

void SystemIdleTimerReset()
{
    if (!HasSessionBus())
        return;
    static QPointer<Hold> hold;
    // A hold that has run out stays non-null until its deferred deletion, and restarting it then
    // would lose it.
    if (!hold || !hold->isActive())
        hold = new Hold;
    hold->start(kHoldTime);
}
