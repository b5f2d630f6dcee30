#pragma once

#include "common/string.h"
#include "platform/library.h"

#include <memory>

inline constexpr std::u16string_view kLibraryExtension = u".so";

// Owns at most one loaded library.
class CRyvDll {
public:
    bool Load(const CRyvString& fileName, const CRyvString& folder);
    // False when none was loaded.
    bool Unload();

    // The export of that name as a pointer of type Function; null when there is none.
    template <class Function>
    Function GetProcAddressW(std::u16string_view name) const
    {
        return reinterpret_cast<Function>(m_library ? platform::FindExport(m_library.get(), name) : nullptr);
    }

private:
    std::unique_ptr<void, void (*)(void*)> m_library{nullptr, platform::CloseLibrary};
};
