#pragma once

#include "common/ui/pan.h"
#include "sdk/bus.h"
#include "sdk/resources_service.h"

// A plug-in's window that wears the program's skin.
template <class Base>
class PluginSkinned : public Base {
protected:
    explicit PluginSkinned(Services::IServicesManager& bus) : m_bus(bus) {}

    Brush GetBkBrush() override
    {
        auto* resources = m_bus.GetService<Services::IResourcesService>();
        return resources ? resources->GetBkBrush() : Base::GetBkBrush();
    }

    COLORREF GetTextColor() override
    {
        auto* resources = m_bus.GetService<Services::IResourcesService>();
        return resources ? resources->GetTextColor() : Base::GetTextColor();
    }

private:
    Services::IServicesManager& m_bus;
};

// A page that a plug-in gives to one of the program's tab dialogs. It has no icon.
class PluginPage : public PluginSkinned<UI::CRyvWMUI_SettingsPan> {
public:
    CRyvArray<int> GetIcons() override { return {}; }

protected:
    explicit PluginPage(Services::IServicesManager& bus) : PluginSkinned(bus) {}
};
