#pragma once

#include "common/bytes.h"

#include <array>

// RFC 1321, for the logins that require it.
class CMD5 {
public:
    using Digest = std::array<uint8_t, 16>;

    static Digest Hash(ByteSpan data);
    static Digest Hash(std::string_view data) { return Hash(AsBytes(data)); }
};
