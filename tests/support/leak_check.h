#pragma once

#include <cstdlib>

extern "C" [[gnu::weak, gnu::visibility("default")]] void __lsan_do_leak_check();

namespace testing_support {

// Moves the leak check to after main has returned, but before the libraries' statics go. One of Qt's deletes the key by
// which a thread frees its own record, so a thread of Qt's that is just ending then leaks that record now and again.
inline void CheckLeaksBeforeLibrariesEnd()
{
    if (__lsan_do_leak_check)
        std::atexit(__lsan_do_leak_check);
}

} // namespace testing_support
