#include "protos/jabber/session/stream_compression.h"

namespace jabber {

namespace {

constexpr size_t kChunkSize = 2048;

// Runs one step of zlib from `input`, which is advanced, to the end of `output`.
int Pump(z_stream& stream, int (*step)(z_streamp, int), int flush, std::string_view& input, std::string& output)
{
    const size_t used = output.size();
    output.resize(used + kChunkSize);
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data() + used);
    stream.avail_out = kChunkSize;
    const int result = step(&stream, flush);
    input.remove_prefix(input.size() - stream.avail_in);
    output.resize(output.size() - stream.avail_out);
    return result;
}

} // namespace

std::unique_ptr<StreamCompression> StreamCompression::Create()
{
    std::unique_ptr<StreamCompression> compression(new StreamCompression);
    if (inflateInit(&compression->m_inflate) != Z_OK ||
        deflateInit(&compression->m_deflate, Z_BEST_COMPRESSION) != Z_OK)
        return nullptr;
    return compression;
}

StreamCompression::~StreamCompression()
{
    deflateEnd(&m_deflate);
    inflateEnd(&m_inflate);
}

std::string StreamCompression::Deflate(std::string_view text)
{
    std::string compressed;
    do
        Pump(m_deflate, deflate, Z_SYNC_FLUSH, text, compressed);
    while (m_deflate.avail_out == 0);
    return compressed;
}

std::optional<std::string> StreamCompression::Inflate(std::string_view& input)
{
    std::string text;
    // Z_BUF_ERROR only says that there was nothing to do.
    const int result = Pump(m_inflate, inflate, Z_NO_FLUSH, input, text);
    if (result != Z_OK && result != Z_BUF_ERROR && (result != Z_STREAM_END || (text.empty() && !input.empty())))
        return std::nullopt;
    return text;
}

} // namespace jabber
