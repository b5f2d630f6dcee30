// Preloaded into the installed program, so that tests can read its screen while the program itself has no hook for
// them. It listens on the socket $RYV_PROBE. A request is a UTF-8 text, usually empty, which is entered as an input
// method would; the answer describes the screen in JSON.

#include "platform/ui/internal/input.h"
#include "tests/e2e/probe/screen_reader.h"
#include "tests/support/leak_check.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QInputMethodEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

constexpr xcb_atom_t kMarker = XCB_ATOM_CUT_BUFFER7;

QWidget* ScreenWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window && !window->inherits("QSystemTrayIconSys"))
            return window;
    }
    return nullptr;
}

void EnterRequestedText(int client)
{
    QByteArray text;
    char buffer[4096];
    for (ssize_t count; (count = read(client, buffer, sizeof buffer)) > 0;)
        text.append(buffer, count);
    if (!text.isEmpty() && QApplication::focusWidget()) {
        QInputMethodEvent event;
        event.setCommitString(QString::fromUtf8(text));
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    }
}

void Answer(int client)
{
    EnterRequestedText(client);
    QJsonObject screen;
    if (QWidget* window = ScreenWindow()) {
        const QPoint corner = window->mapToGlobal(QPoint());
        screen = {{"window", static_cast<qint64>(window->winId())},
                  {"active", window->isActiveWindow()},
                  {"minimized", window->isMinimized()},
                  {"x", corner.x()},
                  {"y", corner.y()},
                  {"width", window->width()},
                  {"height", window->height()},
                  {"items", ReadScreen(*window)}};
    }
    const QByteArray json = QJsonDocument(screen).toJson(QJsonDocument::Compact);
    send(client, json.data(), json.size(), MSG_NOSIGNAL);
    close(client);
}

// A request makes a round trip through the X server before it is answered, behind all input sent before it.
class Probe : public QObject, public QAbstractNativeEventFilter {
public:
    explicit Probe(int listener) : QObject(qApp), m_requests(listener, QSocketNotifier::Read)
    {
        qApp->installNativeEventFilter(this);
        connect(&m_requests, &QSocketNotifier::activated, this,
                [listener] { SendMarker(accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)); });
    }

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override
    {
        const auto& event = *static_cast<xcb_client_message_event_t*>(message);
        if ((event.response_type & 0x7F) != XCB_CLIENT_MESSAGE || event.type != kMarker)
            return false;
        AnswerAfterInput(event.data.data32[0]);
        return true;
    }

private:
    // The program works through its input one event at a time.
    void AnswerAfterInput(int client)
    {
        QTimer::singleShot(2, this, [=, this] {
            if (platform::ui::HasQueuedInput())
                AnswerAfterInput(client);
            else
                Answer(client);
        });
    }

    static void SendMarker(int client)
    {
        QWidget* window = ScreenWindow();
        if (!window)
            return Answer(client);
        xcb_client_message_event_t event{.response_type = XCB_CLIENT_MESSAGE,
                                         .format = 32,
                                         .window = static_cast<xcb_window_t>(window->winId()),
                                         .type = kMarker};
        event.data.data32[0] = client;
        xcb_connection_t* connection = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        xcb_send_event(connection, false, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<char*>(&event));
        xcb_flush(connection);
    }

    QSocketNotifier m_requests;
};

void StartProbe()
{
    // Programs that Ryv starts must not load it.
    qunsetenv("LD_PRELOAD");
    testing_support::CheckLeaksBeforeLibrariesEnd();

    sockaddr_un address{.sun_family = AF_UNIX};
    qstrncpy(address.sun_path, qgetenv("RYV_PROBE"), sizeof address.sun_path);
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 8) != 0)
        qFatal("The probe cannot listen on %s", address.sun_path);
    QTimer::singleShot(0, qApp, [listener] { new Probe(listener); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartProbe)
