#include "platform/ui/internal/desktop_notification.h"

#include "platform/ui/internal/qt.h"
#include "platform/ui/internal/session_bus.h"

#include <QCoreApplication>
#include <QPointer>

namespace platform::ui {
namespace {

constexpr char kService[] = "org.freedesktop.Notifications";
constexpr char kPath[] = "/org/freedesktop/Notifications";

// The actions of the two keys. A click on the notification itself invokes "default".
constexpr const char* kActions[] = {"default", "second"};
constexpr uchar kNormalUrgency = 1;
constexpr uchar kCriticalUrgency = 2;
constexpr int kDaemonsOwnTimeout = -1;

QDBusMessage Call(const char* method, const QVariantList& arguments = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, method);
    call.setArguments(arguments);
    return call;
}

void Close(uint id)
{
    QDBusConnection::sessionBus().send(Call("CloseNotification", {id}));
}

} // namespace

DesktopNotification::DesktopNotification(const BubbleContent& content, std::function<void(int)> onKey)
    : m_content(content), m_onKey(std::move(onKey))
{
    if (!HasSessionBus())
        return;
    Ask<QStringList>(Call("GetCapabilities"), this,
                     [this](const QStringList& capabilities) { Notify(capabilities.contains("body-markup")); });
}

DesktopNotification::~DesktopNotification()
{
    if (m_id != 0)
        Close(m_id);
}

void DesktopNotification::Notify(bool takesMarkup)
{
    QDBusConnection::sessionBus().connect(kService, kPath, kService, "ActionInvoked", this,
                                          SLOT(OnActionInvoked(uint, QString)));
    QStringList actions;
    for (size_t key = 0; key < std::min(std::size(kActions), m_content.keys.size()); ++key)
        actions << kActions[key] << ToQt(m_content.keys[key]);
    const QString body = ToQt(m_content.plainBody).remove('\r').remove(QChar::Null);
    const QVariantMap hints{{"urgency", QVariant::fromValue(m_content.critical ? kCriticalUrgency : kNormalUrgency)},
                            {"suppress-sound", true}};
    const QDBusMessage call =
        Call("Notify", {"Ryv", 0u, QCoreApplication::applicationDirPath() + "/ryv.png", Printable(m_content.title),
                        takesMarkup ? body.toHtmlEscaped() : body, actions, hints, kDaemonsOwnTimeout});

    // The bubble may have ended by the time the daemon says what it calls this.
    Ask<uint>(call, qApp, [self = QPointer(this)](uint id) {
        if (self)
            self->m_id = id;
        else
            Close(id);
    });
}

void DesktopNotification::OnActionInvoked(uint id, const QString& action)
{
    if (const auto* found = std::find(std::begin(kActions), std::end(kActions), action);
        id == m_id && found != std::end(kActions))
        m_onKey(static_cast<int>(found - kActions));
}

} // namespace platform::ui
