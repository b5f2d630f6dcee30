#pragma once

#include "sdk/resources_service.h"

namespace Services {

// Lends the application resources to the plug-ins. It has no state of its own, and is not to be called without them.
class CResourcesService final : public IResourcesService {
public:
    int RegisterImage(const RYV_GUID& kind, const CRyvString& fileName) override;
    void ReleaseImage(int image) override;
    Brush GetBkBrush() override;
    COLORREF GetTextColor() override;
    CRyvString GetLanguageName() override;
};

} // namespace Services
