#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace platform {

std::tm ToLocalTime(int64_t unixTime);

// strftime with the C locale's names, whatever the user's locale. Empty when longer than `longest` UTF-16 units.
std::u16string FormatTime(const std::tm& fields, std::u16string_view format, size_t longest);

} // namespace platform
