#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// Empty when the system does not tell.
std::u16string ExecutablePath();

// The kernel's major and minor version: "6.1".
std::string SystemVersion();

// The name that debuggers and process lists show for the calling thread.
void NameThisThread(std::u16string_view name);

// Bytes from the system's random source, fit for keys and nonces.
void FillRandom(std::span<uint8_t> bytes);

} // namespace platform
