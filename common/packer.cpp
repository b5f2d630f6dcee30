#include "common/packer.h"

CRyvString CPacker::ToString(std::span<const uint8_t> bytes)
{
    std::string dump;
    for (size_t i = 0; i < bytes.size(); ++i)
        dump += (i % 16 == 0 ? '\n' : ' ') + ToHex(bytes.subspan(i, 1));
    return CRyvString::FromUtf8(dump);
}

std::string ToHex(std::span<const uint8_t> bytes)
{
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const uint8_t byte : bytes)
        hex += {kDigits[byte >> 4], kDigits[byte & 0xF]};
    return hex;
}
