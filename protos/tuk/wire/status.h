#pragma once

#include "sdk/status.h"

#include <cstdint>

namespace tuk {

constexpr bool IsConnected(Status status)
{
    return status >= Status::Online && status < Status::Count;
}

// The numbers are those that the server stores.
enum class PrivacyMode : uint8_t {
    VisibleForAll = 1,
    VisibleForNobody = 2,
    VisibleForVisibleList = 3,
    VisibleExceptInvisibleList = 4,
    VisibleForContactList = 5,
};

// A status word is held as it is read and written: low byte first. 0xFFFF for a status that has none.
uint16_t StatusWordFromIndex(Status status);
Status StatusIndexFromWord(uint16_t word);

} // namespace tuk
