#include "platform/ui/internal/folder_claim.h"

#include "platform/log.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform::ui {
namespace {

// An abstract address, the same by whichever path the folder was reached.
sockaddr_un AddressOf(int folder)
{
    struct stat identity {};
    fstat(folder, &identity);
    sockaddr_un address{.sun_family = AF_UNIX};
    std::snprintf(address.sun_path + 1, sizeof address.sun_path - 1, "ryv-%jx-%jx", uintmax_t{identity.st_dev},
                  uintmax_t{identity.st_ino});
    return address;
}

} // namespace

FolderClaim::FolderClaim(const std::string& folder, std::function<void()> onKnock)
    : m_folder(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (m_folder < 0 || flock(m_folder, LOCK_EX | LOCK_NB) != 0) {
        m_isOurs = errno != EWOULDBLOCK;
        // A file system without locks must not keep Ryv from running.
        if (m_isOurs) {
            LogSystemFailure("cannot lock " + folder);
            return;
        }
    }

    m_socket = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const sockaddr_un address = AddressOf(m_folder);
    const auto* name = reinterpret_cast<const sockaddr*>(&address);
    if (!m_isOurs) {
        sendto(m_socket, "", 1, MSG_NOSIGNAL, name, sizeof address);
        return;
    }
    if (bind(m_socket, name, sizeof address) != 0) {
        LogSystemFailure("cannot listen for a second start");
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_socket, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this, onKnock = std::move(onKnock)] {
        if (char knock; recv(m_socket, &knock, 1, 0) >= 0)
            onKnock();
    });
}

FolderClaim::~FolderClaim()
{
    m_notifier.reset();
    for (const int descriptor : {m_socket, m_folder}) {
        if (descriptor >= 0)
            close(descriptor);
    }
}

} // namespace platform::ui
