#pragma once

#include "common/guid.h"
#include "common/string.h"
#include "platform/ui/drawing.h"

namespace Services {

// The program's skin and language, for plug-ins. Any thread may call it.
class IResourcesService {
public:
    static constexpr RYV_GUID kGuid{0x17BB6222, 0xC9AF, 0x49FF, {0xAA, 0x7C, 0x5D, 0x0F, 0x48, 0x21, 0x5E, 0x0A}};

    // The skin's index for a picture in the folder of that protocol kind; kNoImage for an unknown kind.
    // The same file gives the same index, and stays until it has been released as often as it was registered.
    virtual int RegisterImage(const RYV_GUID& kind, const CRyvString& fileName) = 0;
    virtual void ReleaseImage(int image) = 0;

    // What skinned pages are painted with.
    virtual Brush GetBkBrush() = 0;
    virtual COLORREF GetTextColor() = 0;

    virtual CRyvString GetLanguageName() = 0;

protected:
    ~IResourcesService() = default;
};

} // namespace Services
