#pragma once

#include <cstddef>

namespace testing_support {

// The most memory that `new` has held at once since the last ResetHeapPeak, beyond what it held then, in every thread
// and library of the process. Only a program that links RyvHeapPeak counts it; in any other it stays 0.
size_t HeapPeak();
void ResetHeapPeak();

} // namespace testing_support
