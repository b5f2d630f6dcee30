#pragma once

#include <cstddef>

namespace testing_support {

// The most memory that `new` has held at once since the last ResetHeapPeak, beyond what it held then, in every thread
// and library of the process. RyvHeapPeak counts it by putting its own global new and delete in place of the usual
// ones, so a program that links it for these functions has them replaced too.
size_t HeapPeak();
void ResetHeapPeak();

} // namespace testing_support
