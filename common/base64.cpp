/*
 * Converts between bytes and base64 text a group at a time, three bytes to four characters, with
 * the group held in the low 24 bits of a number.
 */
#include "common/base64.h"

#include <algorithm>

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

std::string EncodeBase64(ByteSpan bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t start = 0; start < bytes.size(); start += 3) {
        const size_t count = std::min<size_t>(bytes.size() - start, 3);
        uint32_t group = 0;
        for (size_t i = 0; i < count; ++i)
            group |= bytes[start + i] << (16 - 8 * i);
        // A group of count bytes needs count + 1 characters, and '=' fills the rest: the single
        // byte 0x4D gives "TQ==".
        for (size_t i = 0; i < 4; ++i)
            text += i <= count ? kAlphabet[group >> (18 - 6 * i) & 0x3F] : '=';
    }
    return text;
}

std::optional<Bytes> DecodeBase64(std::string_view text)
{
    Bytes bytes;
    std::string group;
    uint32_t bits = 0;
    for (const char c : text) {
        if (c == '\r' || c == '\n')
            continue;
        const size_t value = c == '=' ? 0 : kAlphabet.find(c);
        if (value == kAlphabet.npos)
            return std::nullopt;
        // Never reset: bits of earlier groups move above the low 24 and are cut off when a byte is
        // stored.
        bits = bits << 6 | value;
        group += c;
        if (group.size() < 4)
            continue;

        // "TQ==" holds one byte, "TWE=" two and "TWFu" three.
        const int count = group[2] == '=' ? 1 : group[3] == '=' ? 2 : 3;
        for (int i = 0; i < count; ++i)
            bytes.push_back(bits >> (16 - 8 * i));
        group.clear();
        if (count < 3)
            break;
    }
    if (!group.empty())
        return std::nullopt;
    return bytes;
}
