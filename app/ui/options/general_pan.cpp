/*
 * Edits the program-wide display and sleep switches and opens the message window's settings. The
 * four check boxes are loaded and stored with the pane, while the button hands over to a callback
 * in the context, so that dialog's result never passes through Store.
 */
#include "app/ui/options/panes.h"

namespace {

enum : int { kMsgWndSettings = 1019, kDontSleep = 1027, kFullScreen = 1028, kWideMenus = 1029, kTrayIcon = 1141 };

const DialogTemplate kGeneralPane{
    158,
    {
        CheckRow(kTrayIcon, TextId::ShowTrayIcon),
        CheckRow(kDontSleep, TextId::DontLetDeviceSleep),
        CheckRow(kFullScreen, TextId::FullScreen),
        CheckRow(kWideMenus, TextId::WideMenus),
        ButtonRow(kMsgWndSettings, TextId::MessageWindowSettings),
    },
};

class CGeneralPan : public COptionsPan {
public:
    explicit CGeneralPan(const OptionsContext& context)
        : COptionsPan(context, TextId::General, SkinImage::Connecting, kGeneralPane)
    {
    }

private:
    void Load() override
    {
        SetChecked(kTrayIcon, Settings().GlobTrayIcon);
        SetChecked(kDontSleep, Settings().GlobDontSleep);
        SetChecked(kFullScreen, Settings().GlobFullScreen);
        SetChecked(kWideMenus, Settings().GlobWideMenu);
    }

    void Store() override
    {
        // Only the tray icon is announced, and only when its box differs from the setting. The
        // other three are just written.
        if (StoreCheck(kTrayIcon, Settings().GlobTrayIcon))
            NotifySettingsChanged(SettingsChange::TrayIcon);
        StoreCheck(kDontSleep, Settings().GlobDontSleep);
        StoreCheck(kFullScreen, Settings().GlobFullScreen);
        StoreCheck(kWideMenus, Settings().GlobWideMenu);
    }

    void OnButton(int id) override
    {
        // Check box clicks arrive here too, so the id must be tested. The pane's own window
        // becomes the parent.
        if (id == kMsgWndSettings)
            Context().showMsgWndSettings(Handle());
    }
};

} // namespace

std::unique_ptr<COptionsPan> MakeGeneralPan(const OptionsContext& context)
{
    return std::make_unique<CGeneralPan>(context);
}
