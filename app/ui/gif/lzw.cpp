#include "app/ui/gif/lzw.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr int kMaxCodeSize = 12;
constexpr size_t kMaxCodes = size_t{1} << kMaxCodeSize;

// Codes are packed from the least significant bit up.
class CodeReader {
public:
    explicit CodeReader(ByteSpan data) : m_in(data) {}

    std::optional<size_t> Read(int size)
    {
        for (; m_count < size; m_count += 8)
            m_bits |= uint32_t{m_in.U8()} << m_count;
        if (!m_in.Ok())
            return std::nullopt;
        const size_t code = m_bits & ((1u << size) - 1);
        m_bits >>= size;
        m_count -= size;
        return code;
    }

private:
    ByteReader m_in;
    uint32_t m_bits = 0;
    int m_count = 0;
};

// Every string of the table has been written before, so the table need only say where.
struct Run {
    size_t start;
    size_t length;
};

} // namespace

bool DecodeLzw(ByteSpan data, int minCodeSize, std::span<uint8_t> pixels)
{
    if (minCodeSize < 1 || minCodeSize > 8 || pixels.empty())
        return false;
    const size_t clearCode = size_t{1} << minCodeSize;
    const size_t endCode = clearCode + 1;
    const size_t firstFree = clearCode + 2;

    CodeReader codes(data);
    std::vector<Run> table;
    Run previous{};
    int codeSize = minCodeSize + 1;

    for (size_t written = 0; written < pixels.size(); written += previous.length) {
        const std::optional<size_t> code = codes.Read(codeSize);
        if (!code)
            return false;
        if (*code == endCode)
            break;
        if (*code == clearCode) {
            table.clear();
            previous = {};
            codeSize = minCodeSize + 1;
            continue;
        }

        // The new entry is the previous string and the first pixel of this one, which follows it directly.
        // A full table stays as it is until the encoder clears it.
        if (previous.length > 0 && firstFree + table.size() < kMaxCodes)
            table.push_back({previous.start, previous.length + 1});
        if (firstFree + table.size() >= size_t{1} << codeSize && codeSize < kMaxCodeSize)
            ++codeSize;

        if (*code < clearCode) {
            pixels[written] = static_cast<uint8_t>(*code);
            previous = {written, 1};
            continue;
        }
        if (*code - firstFree >= table.size())
            return false;
        const Run source = table[*code - firstFree];
        previous = {written, std::min(source.length, pixels.size() - written)};
        // One by one: the newest entry ends in the pixel that this loop writes first.
        for (size_t i = 0; i < previous.length; ++i)
            pixels[written + i] = pixels[source.start + i];
    }
    return true;
}
