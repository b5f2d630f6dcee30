#pragma once

#include "common/guid.h"
#include "common/mui_controller.h"
#include "sdk/bus.h"

#include <mutex>
#include <span>
#include <vector>

// The texts and pictures that all accounts of one plug-in share. Any thread may use them.
class PluginResources {
public:
    // `folder` is the plug-in's folder in Protos/. Its language files there are named `filePrefix` + language.
    PluginResources(const CRyvString& folder, const CRyvString& filePrefix, MUI::TextFunction englishTexts);

    MUI::CRyvWMMUI_Controller& Language() { return m_language; }

    // Does nothing while pictures are registered. Any kind of the plug-in will do.
    void RegisterImages(Services::IServicesManager& bus, const RYV_GUID& kind, std::span<const CRyvString> files);
    void ReleaseImages(Services::IServicesManager& bus);
    // The skin's index for the file at that position; kNoImage while none is registered.
    int Image(int position) const;

private:
    MUI::CRyvWMMUI_Controller m_language;
    mutable std::mutex m_imagesLock;
    std::vector<int> m_images;
};
