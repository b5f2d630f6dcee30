#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Keeps stored secrets unreadable without the user's key, which lives in $XDG_CONFIG_HOME/ryv/ and so does not travel
// with a copy of the program folder. Any thread may call these.
namespace platform {

// What to store for `secret`. Empty for an empty secret, and when no key can be had: never the secret itself.
std::vector<uint8_t> ProtectData(std::span<const uint8_t> secret);

// The secret of a stored value. A value without the marker was stored in the clear and is the secret; a marked one
// that does not open (another key, damage) gives nothing.
std::vector<uint8_t> UnprotectData(std::span<const uint8_t> stored);

bool IsProtectedData(std::span<const uint8_t> stored);

} // namespace platform
