#pragma once

#include "common/ui/pan.h"
#include "sdk/bus.h"
#include "sdk/resources_service.h"

// A page that a plug-in gives to one of the program's tab dialogs. It wears the program's skin and has no icon.
class PluginPage : public UI::CRyvWMUI_SettingsPan {
public:
    CRyvArray<int> GetIcons() override { return {}; }

protected:
    explicit PluginPage(Services::IServicesManager& bus) : m_bus(bus) {}

    Brush GetBkBrush() override
    {
        auto* resources = m_bus.GetService<Services::IResourcesService>();
        return resources ? resources->GetBkBrush() : CRyvWMUI_SettingsPan::GetBkBrush();
    }

    COLORREF GetTextColor() override
    {
        auto* resources = m_bus.GetService<Services::IResourcesService>();
        return resources ? resources->GetTextColor() : CRyvWMUI_SettingsPan::GetTextColor();
    }

private:
    Services::IServicesManager& m_bus;
};
