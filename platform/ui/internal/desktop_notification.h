#pragma once

#include "platform/ui/bubble.h"

#include <QObject>

namespace platform::ui {

// A bubble's copy in the desktop's notification daemon, for as long as the object lives. It never waits for the
// daemon, and does nothing where there is none.
class DesktopNotification : public QObject {
    Q_OBJECT

public:
    // The content must outlive the object.
    DesktopNotification(const BubbleContent& content, std::function<void(int key)> onKey);
    ~DesktopNotification() override;

private Q_SLOTS:
    void OnActionInvoked(uint id, const QString& action);

private:
    void Notify(bool takesMarkup);

    const BubbleContent& m_content;
    const std::function<void(int)> m_onKey;
    uint m_id = 0;
};

} // namespace platform::ui
