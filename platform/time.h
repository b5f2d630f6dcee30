#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace platform {

std::tm ToLocalTime(int64_t unixTime);

// Fields out of range are carried over; a negative tm_isdst is worked out.
int64_t FromLocalTime(std::tm fields);

// strftime with the C locale's names, whatever the user's locale. Empty when longer than `longest` bytes.
std::u16string FormatTime(const std::tm& fields, std::u16string_view format, size_t longest);

} // namespace platform
