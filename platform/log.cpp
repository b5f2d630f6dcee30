#include "platform/log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace platform {

void LogFailure(std::string_view what, std::string_view why)
{
    std::string line = "Ryv: ";
    line.append(what).append(": ").append(why);
    // Host and file names can come from a peer, who must not get to write to the terminal.
    const auto isControl = [](unsigned char c) { return c < ' '; };
    std::replace_if(line.begin(), line.end(), isControl, '?');
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

void LogSystemFailure(std::string_view what)
{
    LogFailure(what, std::generic_category().message(errno));
}

} // namespace platform
