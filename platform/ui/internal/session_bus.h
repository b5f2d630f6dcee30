#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingReply>

namespace platform::ui {

// Without an address, asking for the session bus would start one.
inline bool HasSessionBus()
{
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") && QDBusConnection::sessionBus().isConnected();
}

// The handler runs when the service has answered, unless the owner is gone by then.
template <class Answer, class Handler>
void Ask(const QDBusMessage& call, QObject* owner, Handler handler)
{
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), owner);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, owner, [watcher, handler] {
        if (const QDBusPendingReply<Answer> reply = *watcher; reply.isValid())
            handler(reply.value());
        watcher->deleteLater();
    });
}

} // namespace platform::ui
