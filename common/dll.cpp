/*
 * Loads and unloads through one owning pointer, which closes the library it held before.
 */
#include "common/dll.h"

bool CRyvDll::Load(const CRyvString& fileName, const CRyvString& folder)
{
    m_library.reset(platform::OpenLibrary(folder + fileName));
    return m_library != nullptr;
}

bool CRyvDll::Unload()
{
    const bool wasLoaded = m_library != nullptr;
    m_library.reset();
    return wasLoaded;
}
