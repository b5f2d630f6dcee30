#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <zlib.h>

namespace jabber {

// The two zlib streams of one connection.
class StreamCompression {
public:
    // Null when zlib cannot be set up.
    static std::unique_ptr<StreamCompression> Create();
    ~StreamCompression();
    StreamCompression(const StreamCompression&) = delete;
    StreamCompression& operator=(const StreamCompression&) = delete;

    // Flushed, so that the server can read all of it at once.
    std::string Deflate(std::string_view text);

    // Inflates some of the input, which is advanced. A little input can hold a great deal of text, so it comes a chunk
    // at a time: call this until the chunk is empty. Returns nothing when the input is damaged.
    std::optional<std::string> Inflate(std::string_view& input);

private:
    StreamCompression() = default;

    z_stream m_deflate{};
    z_stream m_inflate{};
};

} // namespace jabber
