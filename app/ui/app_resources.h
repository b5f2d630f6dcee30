#pragma once

#include "app/ui/settings_listener.h"
#include "app/ui/skin_images.h"
#include "app/ui/smiley_pack.h"
#include "app/ui/text_id.h"
#include "common/mui_controller.h"

#include <atomic>
#include <functional>
#include <memory>

class CAlertsManager;
class CAntiSpamBot;
class CNotificationsManager;

// Posted to the message window when a smiley pack has finished loading.
inline constexpr UINT kSmiliesLoadedMessage = WM_USER + 101;

// What all windows of the program share: skin, texts, smilies and the ways of telling the user. The main window makes
// the one object once the global settings are loaded, and destroys it last. It lives on the main thread; any thread may
// use its images and texts.
class CAppResources final : public ISettingsListener, private ISmiliesLoadedSink {
public:
    CAppResources();
    CAppResources(const CAppResources&) = delete;
    ~CAppResources();

    CSkinImages& Images() { return m_images; }
    const Brush& BkBrush() const { return m_bkBrush; }
    MUI::CRyvWMMUI_Controller& Language() { return m_language; }
    // Replaced when the smiley settings change: do not keep the reference.
    const CSmileyPack& Smilies() const { return *m_smilies; }

    CAlertsManager& Alerts() { return *m_alerts; }
    CNotificationsManager& Notifications() { return *m_notifications; }
    CAntiSpamBot& AntiSpamBot() { return *m_antiSpamBot; }

    // The window gets kSmiliesLoadedMessage, and `dropSmilies` runs before the pack is replaced. The message window
    // calls this once it exists, and with nulls before it goes.
    void SetMessageWindow(HWND window, std::function<void()> dropSmilies);

    void OnSettingsChanged(SettingsChange change) override;

private:
    void OnSmiliesLoaded() override;
    void LoadSmilies();

    CSkinImages m_images;
    const Brush m_bkBrush;
    MUI::CRyvWMMUI_Controller m_language;
    std::atomic<HWND> m_messageWindow;
    std::function<void()> m_dropSmilies;
    std::unique_ptr<CSmileyPack> m_smilies;
    std::unique_ptr<CAlertsManager> m_alerts;
    std::unique_ptr<CNotificationsManager> m_notifications;
    std::unique_ptr<CAntiSpamBot> m_antiSpamBot;
};

// The object must exist for any of these.
CAppResources& AppResources();

// In the user's language.
inline CRyvString Text(TextId id)
{
    return AppResources().Language().GetString(id);
}

// The module that the program's dialog templates name.
inline const MUI::CRyvWMMUI_Controller* MainModule()
{
    return &AppResources().Language();
}

inline CSkinImages& SkinImages()
{
    return AppResources().Images();
}

inline const Brush& SkinBrush()
{
    return AppResources().BkBrush();
}

inline const CSmileyPack& Smilies()
{
    return AppResources().Smilies();
}

inline CAlertsManager& Alerts()
{
    return AppResources().Alerts();
}

inline CNotificationsManager& Notifications()
{
    return AppResources().Notifications();
}
