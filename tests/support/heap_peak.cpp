// Replaces the global new and delete of the program that links it, to count what they hold.

#include "tests/support/heap_peak.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The bytes held now, the most held since the reset, and those held at the reset.
std::atomic<size_t> g_held{0};
std::atomic<size_t> g_peak{0};
std::atomic<size_t> g_base{0};

void* Allocate(size_t size)
{
    // malloc may return null for 0 bytes, which would look like a lack of memory.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    // Counts the block's usable size, not the size asked for, because Free can ask for the same
    // number again.
    const size_t held = g_held += malloc_usable_size(block);
    // A failed exchange loads the new peak, so the loop ends once this thread has stored its value
    // or another has stored one at least as high.
    for (size_t peak = g_peak; held > peak && !g_peak.compare_exchange_weak(peak, held);) {
    }
    return block;
}

void Free(void* block) noexcept
{
    if (!block)
        return;
    g_held -= malloc_usable_size(block);
    std::free(block);
}

} // namespace

namespace testing_support {

size_t HeapPeak()
{
    // With 1000 bytes held at the reset, a rise to 1500 and a fall to 1200 give 500.
    return g_peak - g_base;
}

void ResetHeapPeak()
{
    g_base = g_held.load();
    g_peak = g_base.load();
}

} // namespace testing_support

// Shared libraries must come here too, so these are not hidden.
#define RYV_REPLACED [[gnu::visibility("default")]]

RYV_REPLACED void* operator new(size_t size)
{
    return Allocate(size);
}

RYV_REPLACED void* operator new[](size_t size)
{
    return Allocate(size);
}

RYV_REPLACED void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    // This form must report failure as null; an exception leaving a noexcept function would end
    // the process.
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

RYV_REPLACED void* operator new[](size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}

RYV_REPLACED void operator delete(void* block) noexcept
{
    Free(block);
}

RYV_REPLACED void operator delete[](void* block) noexcept
{
    Free(block);
}

RYV_REPLACED void operator delete(void* block, size_t) noexcept
{
    // The size passed in may be less than the usable size that was counted, so it is not used.
    Free(block);
}

RYV_REPLACED void operator delete[](void* block, size_t) noexcept
{
    Free(block);
}

RYV_REPLACED void operator delete(void* block, const std::nothrow_t&) noexcept
{
    Free(block);
}

RYV_REPLACED void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    Free(block);
}
