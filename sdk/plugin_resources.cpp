#include "sdk/plugin_resources.h"

#include "common/file.h"
#include "sdk/records.h"
#include "sdk/resources_service.h"

PluginResources::PluginResources(const CRyvString& folder, const CRyvString& filePrefix, MUI::TextFunction englishTexts)
    : m_language(GetAppDir() + u"Protos/" + folder + u'/', filePrefix, u"English", englishTexts)
{
}

void PluginResources::RegisterImages(Services::IServicesManager& bus, const RYV_GUID& kind,
                                     std::span<const CRyvString> files)
{
    auto* resources = bus.GetService<Services::IResourcesService>();
    const std::scoped_lock held(m_imagesLock);
    if (!resources || !m_images.empty())
        return;
    for (const CRyvString& file : files)
        m_images.push_back(resources->RegisterImage(kind, file));
}

void PluginResources::ReleaseImages(Services::IServicesManager& bus)
{
    auto* resources = bus.GetService<Services::IResourcesService>();
    const std::scoped_lock held(m_imagesLock);
    for (; !m_images.empty(); m_images.pop_back()) {
        if (resources)
            resources->ReleaseImage(m_images.back());
    }
}

int PluginResources::Image(int position) const
{
    const std::scoped_lock held(m_imagesLock);
    return m_images.empty() ? kNoImage : m_images[std::min<size_t>(position, m_images.size() - 1)];
}
