#pragma once

#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace platform::ui {

// Keeps a program folder to one running instance. The claim is a lock on the folder itself, so it ends with the
// process, whatever ends that, and leaves no file behind. A later instance knocks on a socket named after the folder.
class FolderClaim {
public:
    FolderClaim(const std::string& folder, std::function<void()> onKnock);
    ~FolderClaim();

    // False when another instance has the folder; that one has then been knocked on.
    bool IsOurs() const { return m_isOurs; }

private:
    int m_folder = -1;
    int m_socket = -1;
    bool m_isOurs = true;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace platform::ui
