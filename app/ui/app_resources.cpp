/*
 * Builds the shared resources, publishes them through g_resources and replaces the smilies when
 * their settings change. A finished pack is announced by a message posted to the message window,
 * if there is one.
 */
#include "app/ui/app_resources.h"

#include "app/services/program_files.h"
#include "app/shell/alerts/alerts_manager.h"
#include "app/shell/alerts/anti_spam_bot.h"
#include "app/shell/alerts/notifications_manager.h"
#include "app/ui/global_settings.h"
#include "app/ui/packs.h"
#include "common/file.h"
#include "platform/ui/window.h"

namespace {

std::atomic<CAppResources*> g_resources;

} // namespace

CAppResources& AppResources()
{
    return *g_resources;
}

// The managers are built before g_resources is set, so their constructors must not call
// AppResources().
CAppResources::CAppResources()
    : m_bkBrush(CreateSkinBackgroundBrush(m_images)),
      m_language(GetAppDir() + GetLangsFolderName(), GetLangFilePrefix(), DefaultLanguage(), GetDefaultUIString),
      m_alerts(std::make_unique<CAlertsManager>()), m_notifications(std::make_unique<CNotificationsManager>()),
      m_antiSpamBot(std::make_unique<CAntiSpamBot>())
{
    m_language.ChangeLang(GlobalSettings().Lang.Get());
    g_resources = this;
    LoadSmilies();
}

CAppResources::~CAppResources()
{
    // The pack holds this object as its sink, so it goes while the rest is still whole. The
    // managers are destroyed after g_resources is cleared, so their destructors must not use it
    // either.
    m_smilies.reset();
    g_resources = nullptr;
}

void CAppResources::SetMessageWindow(HWND window, std::function<void()> dropSmilies)
{
    m_messageWindow = window;
    m_dropSmilies = std::move(dropSmilies);
    // The loader may have finished while the window was being built.
    if (m_smilies->GetCount() > 0)
        OnSmiliesLoaded();
}

void CAppResources::OnSettingsChanged(SettingsChange change)
{
    switch (change) {
    case SettingsChange::Skin: m_images.FreeAll(); break;
    case SettingsChange::Smilies:
        if (m_dropSmilies)
            m_dropSmilies();
        LoadSmilies();
        break;
    case SettingsChange::Language: m_language.ChangeLang(GlobalSettings().Lang.Get()); break;
    default: m_antiSpamBot->OnSettingsChanged(change); break;
    }
}

void CAppResources::OnSmiliesLoaded()
{
    // Read once, so that the test and the post use the same handle.
    if (const HWND window = m_messageWindow)
        PostMessage(window, kSmiliesLoadedMessage);
}

void CAppResources::LoadSmilies()
{
    const CSkinSettings& settings = GlobalSettings();
    // The base is private, so the conversion has to happen here; make_unique could not do it. With
    // smilies off an empty pack is made, which keeps Smilies() from dereferencing null.
    ISmiliesLoadedSink* sink = this;
    m_smilies = settings.UseSmile ? std::make_unique<CSmileyPack>(settings.SmilePack.Get(), sink)
                                  : std::make_unique<CSmileyPack>();
}
