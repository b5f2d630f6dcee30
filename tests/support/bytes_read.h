#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace testing_support {

// How much this process has read from files so far, as the kernel counts it.
inline uint64_t BytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string name;
    uint64_t count = 0;
    while (io >> name >> count && name != "rchar:") {
    }
    return count;
}

} // namespace testing_support
