#pragma once

#include <string_view>

namespace platform {

// Writes one line to standard error. Neither text may hold a secret or the text of a message.
void LogFailure(std::string_view what, std::string_view why);

// The same, with the reason that errno gives.
void LogSystemFailure(std::string_view what);

} // namespace platform
