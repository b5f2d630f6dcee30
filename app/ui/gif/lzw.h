#pragma once

#include "common/bytes.h"

#include <cstdint>
#include <span>

// Unpacks GIF's variable-length LZW codes into `pixels`, until they are full or the end code comes; pixels that no code
// reaches keep their value. False for data that breaks off or uses a code that was never defined.
bool DecodeLzw(ByteSpan data, int minCodeSize, std::span<uint8_t> pixels);
