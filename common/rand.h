#pragma once

#include <cstdint>

class CRyvRand {
public:
    // 0 to 0x7FFFFFFF, for cookies and request ids; not for secrets. Any thread may call it.
    static uint32_t Rand();
};
