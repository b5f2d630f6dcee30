#pragma once

#include "platform/library.h"

namespace platform {

// A system library that most runs never need, and so should not pay for at the start. Derive a struct, declare each
// function with RYV_IMPORT, and keep one object of it in a function's static.
class LateLibrary {
public:
    // Whether it loaded, with every function.
    explicit operator bool() const { return m_complete; }

protected:
    explicit LateLibrary(std::u16string_view name) : m_library(OpenLibrary(name)), m_complete(m_library != nullptr) {}

    void* Import(std::u16string_view name)
    {
        void* function = m_library ? FindExport(m_library, name) : nullptr;
        m_complete = m_complete && function;
        return function;
    }

private:
    void* m_library;
    bool m_complete;
};

} // namespace platform

#define RYV_IMPORT(name) decltype(&::name) name = reinterpret_cast<decltype(&::name)>(Import(u"" #name))
