/*
 * Wraps the dynamic loader for UTF-16 names, converting them to UTF-8 on the way.
 */
#include "platform/library.h"

#include "platform/code_page.h"
#include "platform/log.h"

#include <dlfcn.h>

#include <filesystem>

namespace platform {

void* OpenLibrary(std::u16string_view path)
{
    void* library = dlopen(ToUtf8(path).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library)
        LogFailure("cannot load a library", dlerror());
    return library;
}

void* OpenOwnLibrary(std::u16string_view name)
{
    // dladdr() maps the address of this object to the module that contains it: from /a/self.so,
    // the name "b.so" gives /a/b.so.
    static constexpr char kAnchor = 0;
    Dl_info self{};
    dladdr(&kAnchor, &self);
    return OpenLibrary(FromUtf8(std::filesystem::path(self.dli_fname).replace_filename(ToUtf8(name)).native()));
}

void CloseLibrary(void* library)
{
    dlclose(library);
}

void* FindExport(void* library, std::u16string_view name)
{
    return dlsym(library, ToUtf8(name).c_str());
}

} // namespace platform
