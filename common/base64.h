#pragma once

#include "common/bytes.h"

#include <optional>
#include <string>
#include <string_view>

// RFC 4648, with padding and without line breaks.
std::string EncodeBase64(ByteSpan bytes);

// Skips line breaks and stops after a padded group. Nothing for any other character or an incomplete group.
std::optional<Bytes> DecodeBase64(std::string_view text);
