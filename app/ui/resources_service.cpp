#include "app/ui/resources_service.h"

#include "app/services/services_manager.h"
#include "app/ui/app_resources.h"
#include "app/ui/global_settings.h"
#include "sdk/protocols_manager.h"

namespace Services {

int CResourcesService::RegisterImage(const RYV_GUID& kind, const CRyvString& fileName)
{
    auto* protocols = g_ServicesManager.GetService<Protocols::IProtocolsManager>();
    const ProtocolKindEntry* entry = protocols ? protocols->FindProtocol(kind) : nullptr;
    return entry ? SkinImages().AddExtraImage(entry->info.protocolName, fileName) : kNoImage;
}

void CResourcesService::ReleaseImage(int image)
{
    SkinImages().ReleaseExtraImage(image);
}

Brush CResourcesService::GetBkBrush()
{
    return SkinBrush();
}

COLORREF CResourcesService::GetTextColor()
{
    return GetSkinColor(SkinColorIndex::DialogLabels);
}

CRyvString CResourcesService::GetLanguageName()
{
    return GlobalSettings().Lang.Get();
}

} // namespace Services
