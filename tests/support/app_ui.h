#pragma once

#include "app/ui/app_resources.h"
#include "app/ui/global_settings.h"
#include "tests/support/test.h"
#include "tests/support/ui_driver.h"

#include <optional>

namespace test {

// What the program's windows need around them, without the main window: a screen, a program folder with the shipped
// packs, the default settings and the application resources, smilies loaded. Link RyvApp and RyvUiDriver.
class AppUiTest : public testing::Test {
protected:
    explicit AppUiTest(SIZE screen = {240, 320}) : ui(screen)
    {
        for (const char* packs : {"Skins", "Smilies", "Alerts"})
            folder.Link(packs);
        LoadGlobalSettings(GlobalSettings());
        resources.emplace();
        EXPECT_TRUE(WaitUntil([] { return !Smilies().IsLoading(); }));
    }

    ProgramFolder folder;
    UiDriver ui;
    std::optional<CAppResources> resources;
};

} // namespace test
