#pragma once

#include "app/ui/options/options_dlg.h"
#include "app/ui/tab_dlg.h"
#include "tests/support/plugin_host.h"
#include "tests/support/test.h"
#include "tests/support/ui_driver.h"

#include <gmock/gmock.h>

// The real services under a screen that is wide enough for every tab.
class DialogTest : public testing::Test, public PluginHost, public ISettingsListener {
protected:
    DialogTest()
    {
        for (const char* packs : {"Skins", "Smilies"})
            folder.Link(packs);
        LoadGlobalSettings(settings);
        appResources.emplace();
    }

    void OnSettingsChanged(SettingsChange change) override
    {
        appResources->OnSettingsChanged(change);
        announced.push_back(change);
    }

    // Runs the steps on that tab of the options, and then cancels.
    void InOptions(std::u16string_view tab, const std::function<void()>& steps)
    {
        ui.InNextModal([&] {
            ui.TapText(tab);
            steps();
            ui.Key(VK_TSOFT2);
        });
        ShowOptions({}, {settings, {this}, {}}, false);
    }

    void Apply() { ui.Key(VK_TSOFT1); }

    UiDriver ui{{1000, 500}};
    CGlobalSettings& settings = GlobalSettings();
    std::optional<CAppResources> appResources;
    std::vector<SettingsChange> announced;
};
