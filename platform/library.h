#pragma once

#include <string_view>

// Marks an entry point of a plug-in or language file.
#define RYV_EXPORT extern "C" __attribute__((visibility("default")))

namespace platform {

// Null, with a line on standard error, when the library does not load. Its code stays in memory after
// CloseLibrary, because payloads, pages and handlers that it made can outlive it; so closing resets no static.
void* OpenLibrary(std::u16string_view path);
// The same for a module of this layer, which lies beside the layer's own library.
void* OpenOwnLibrary(std::u16string_view name);
void CloseLibrary(void* library);
void* FindExport(void* library, std::u16string_view name);

} // namespace platform
