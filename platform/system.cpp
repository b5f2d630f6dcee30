/*
 * Thin wrappers around Linux calls that tell about the process and its system, name threads and
 * supply random bytes.
 */
#include "platform/system.h"

#include "platform/code_page.h"
#include "platform/log.h"

#include <pthread.h>
#include <sys/random.h>
#include <sys/utsname.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace platform {

std::u16string ExecutablePath()
{
    // On failure read_symlink sets this and returns an empty path, which becomes the empty result.
    std::error_code ignored;
    return FromUtf8(std::filesystem::read_symlink("/proc/self/exe", ignored).native());
}

std::string SystemVersion()
{
    utsname system{};
    int major = 0, minor = 0;
    // A release of "6.1.0-13" gives 6 and 1; if uname fails, the answer is "0.0".
    if (uname(&system) == 0)
        std::sscanf(system.release, "%d.%d", &major, &minor);
    return std::to_string(major) + '.' + std::to_string(minor);
}

void NameThisThread(std::u16string_view name)
{
    // Linux refuses a name of more than 16 bytes with its terminator, so the cut counts UTF-8
    // bytes.
    constexpr size_t kLongestName = 15;
    if (!name.empty())
        pthread_setname_np(pthread_self(), ToUtf8(name).substr(0, kLongestName).c_str());
}

void FillRandom(std::span<uint8_t> bytes)
{
    // getrandom may deliver less than asked for, so the span shrinks until nothing is left.
    while (!bytes.empty()) {
        const ssize_t count = getrandom(bytes.data(), bytes.size(), 0);
        if (count >= 0) {
            bytes = bytes.subspan(count);
        } else if (errno != EINTR) {
            // Going on would protect secrets with a key that anybody can guess.
            LogSystemFailure("no random source");
            std::abort();
        }
    }
}

} // namespace platform
