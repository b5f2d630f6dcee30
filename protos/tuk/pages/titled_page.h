#pragma once

#include "protos/tuk/plugin.h"
#include "sdk/plugin_page.h"

namespace tuk {

// A page whose caption and rows are among the plug-in's texts.
class TitledPage : public PluginPage {
public:
    CRyvString GetCaption() override { return Text(m_caption); }
    UI::PanTemplate GetTemplate() override { return {&Resources().Language(), m_layout}; }
    bool DoDataExchange(UI::Exchange direction) override
    {
        if (direction == UI::Exchange::Store)
            return Store();
        Load();
        return true;
    }

protected:
    TitledPage(Services::IServicesManager& bus, TextId caption, DialogTemplate layout)
        : PluginPage(bus), m_caption(caption), m_layout(std::move(layout))
    {
    }

private:
    virtual void Load() = 0;
    // False refuses, and changes nothing.
    virtual bool Store() = 0;

    const TextId m_caption;
    const DialogTemplate m_layout;
};

} // namespace tuk
