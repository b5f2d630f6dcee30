#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

namespace platform {

struct HttpRequest {
    std::string host;
    uint16_t port = 80;
    std::string path;
    std::string userAgent;
    size_t largestBody = 0;
    std::chrono::milliseconds timeLimit{};
};

// A plain GET, past every proxy and cache. Nothing for an error status, a body that is too large, the end of the time
// limit, or a stop.
std::optional<std::string> HttpGet(const HttpRequest& request, std::stop_token stop);

} // namespace platform
