#pragma once

#include "app/ui/alert_items.h"
#include "app/ui/settings_listener.h"
#include "app/ui/skin_colors.h"
#include "common/array.h"
#include "common/string.h"
#include "common/tree_map.h"

#include <atomic>
#include <mutex>
#include <utility>

// A setting too large to be atomic. Readers get a copy, so the options may replace it while a worker uses it.
template <class T>
class Guarded {
public:
    T Get() const
    {
        const std::scoped_lock lock(m_lock);
        return m_value;
    }

    void Set(T value)
    {
        const std::scoped_lock lock(m_lock);
        m_value = std::move(value);
    }

private:
    mutable std::mutex m_lock;
    T m_value{};
};

struct CGeneralSettings {
    std::atomic<bool> GlobTrayIcon;
    std::atomic<bool> GlobDontSleep;
    std::atomic<bool> GlobFullScreen;
    std::atomic<bool> GlobWideMenu;
};

struct CContactListSettings {
    static constexpr int kSimpleMode = 0;
    static constexpr int kGroupsMode = 1;
    static constexpr int kMaxColumns = 4;

    std::atomic<int> CLMode;
    std::atomic<bool> CLOnlyOnline;
    std::atomic<int> CLColumns;
    std::atomic<bool> CLDontShowIcon;
};

struct CEventsSettings {
    std::atomic<bool> TurnOff;
    std::atomic<bool> SignOn;
    std::atomic<bool> SignOff;
    std::atomic<bool> DontBlinking; // of the tray icon
    std::atomic<bool> ShowMsg;
    std::atomic<bool> DontShowIfOccupied;
    std::atomic<bool> DontShowIfActive;
    std::atomic<bool> WakeUp;
    std::atomic<bool> UseBlinking; // of the LED
};

struct CAlertsSettings {
    std::atomic<bool> AlertSoundOn;
    std::atomic<bool> AlertsSoftMode; // no sound while occupied or not available
    std::atomic<int> AlertVol;        // 1 to 10
    std::atomic<bool> AlertVibraOn;
    Guarded<CRyvString> AlertPackName;
    Guarded<CRyvArray<AlertItem>> Alerts; // by AlertEvent; a stored list may be shorter
};

struct CSkinSettings {
    Guarded<CRyvString> SkinName;
    Guarded<ColorScheme> Colors;
    std::atomic<bool> UseSmile;
    Guarded<CRyvString> SmilePack;
    Guarded<CRyvString> Lang;
};

struct CHistorySettings {
    std::atomic<bool> HistSaveHist;
    std::atomic<bool> HistSaveNotInList;
    std::atomic<bool> HistShowInMW;
    std::atomic<int> HistMsgCountForShow;
};

struct CAntispamSettings {
    std::atomic<bool> AntispamMsgsFromCL;
    std::atomic<bool> AntispamEnable;
    Guarded<CRyvString> AntispamQuestion;
    Guarded<CRyvString> AntispamAnswer;
    Guarded<CRyvString> AntispamConfirm;
};

// The program-wide options, one group for each pane that edits them. The main thread changes them; any thread may read.
struct CGlobalSettings : CGeneralSettings,
                         CContactListSettings,
                         CEventsSettings,
                         CAlertsSettings,
                         CSkinSettings,
                         CHistorySettings,
                         CAntispamSettings {
    // A few flags are saved as the byte that they were stored as, while they are on: any byte but 0 means on.
    // Only the main thread loads and saves them.
    CTreeMap<CRyvString, uint8_t> storedBytes;
};

// The program's one record. It holds nothing useful until it has been loaded.
CGlobalSettings& GlobalSettings();

// Reads every option from the settings service; whatever is missing, the service included, gives the default.
void LoadGlobalSettings(CGlobalSettings& settings);
void SaveGlobalSettings(const CGlobalSettings& settings);
