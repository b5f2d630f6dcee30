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

// What this process reads while the work runs, less what reading the count took.
template <class Work>
uint64_t BytesReadBy(Work&& work)
{
    const uint64_t first = BytesRead();
    const uint64_t counting = BytesRead() - first;
    const uint64_t before = BytesRead();
    work();
    return BytesRead() - before - counting;
}

} // namespace testing_support
