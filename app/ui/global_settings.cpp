/*
 * Loads and saves the program's options through tables that tie a stored name to a member of
 * CGlobalSettings and its default. LoadGlobalSettings and SaveGlobalSettings walk the same tables,
 * so a new flag, byte or string needs just one more row. Volume, alerts and colours do not fit the
 * tables and are handled one by one. Loading has a fixed order, because the defaults for alerts
 * and colours depend on names loaded before them.
 */
#include "app/ui/global_settings.h"

#include "app/services/services_manager.h"
#include "app/ui/packs.h"
#include "app/ui/settings_lists.h"

#include <algorithm>

namespace {

using Services::ISettingsService;

constexpr const RYV_GUID& kSection = Services::kMainWindowGuid;

// One row of a table. Field is the type of the member and Default that of the fallback, which
// differ where the member is atomic or guarded.
template <class Field, class Default>
struct Key {
    // The key in the store. Once it is changed, a value saved under the old name is no longer
    // found and the default applies.
    std::u16string_view name;
    Field CGlobalSettings::*field;
    Default fallback;
};

// The stored names, spaces included, need not match the members: "Turn off" fills TurnOff.
constexpr Key<std::atomic<bool>, bool> kFlags[] = {
    {u"GlobTrayIcon", &CGlobalSettings::GlobTrayIcon, true},
    {u"GlobDontSleep", &CGlobalSettings::GlobDontSleep, false},
    {u"GlobFullScreen", &CGlobalSettings::GlobFullScreen, false},
    {u"GlobWideMenu", &CGlobalSettings::GlobWideMenu, true},
    {u"CLOnlyOnline", &CGlobalSettings::CLOnlyOnline, false},
    {u"CLDontShowIcon", &CGlobalSettings::CLDontShowIcon, false},
    {u"Turn off", &CGlobalSettings::TurnOff, false},
    {u"Sign on", &CGlobalSettings::SignOn, false},
    {u"Sign off", &CGlobalSettings::SignOff, false},
    {u"Dont blinking", &CGlobalSettings::DontBlinking, false},
    {u"Show msg", &CGlobalSettings::ShowMsg, true},
    {u"Dont show if occupied", &CGlobalSettings::DontShowIfOccupied, false},
    {u"Dont show if active", &CGlobalSettings::DontShowIfActive, true},
    {u"Wake up", &CGlobalSettings::WakeUp, false},
    {u"Use blinking", &CGlobalSettings::UseBlinking, true},
    {u"AlertSoundOn", &CGlobalSettings::AlertSoundOn, true},
    {u"AlertsSoftMode", &CGlobalSettings::AlertsSoftMode, true},
    {u"AlertVibraOn", &CGlobalSettings::AlertVibraOn, true},
    {u"UseSmile", &CGlobalSettings::UseSmile, true},
    {u"HistSaveHist", &CGlobalSettings::HistSaveHist, true},
    {u"HistSaveNotInList", &CGlobalSettings::HistSaveNotInList, true},
    {u"HistShowInMW", &CGlobalSettings::HistShowInMW, true},
    {u"AntispamMsgsFromCL", &CGlobalSettings::AntispamMsgsFromCL, false},
    {u"AntispamEnable", &CGlobalSettings::AntispamEnable, true},
};

// Flags whose stored byte is saved back as it was.
constexpr std::u16string_view kKeepTheirByte[] = {u"AlertSoundOn", u"AlertsSoftMode", u"AlertVibraOn", u"UseSmile"};

bool KeepsItsByte(std::u16string_view name)
{
    return std::ranges::find(kKeepTheirByte, name) != std::end(kKeepTheirByte);
}

constexpr Key<std::atomic<int>, uint8_t> kBytes[] = {
    {u"CLMode", &CGlobalSettings::CLMode, CGlobalSettings::kGroupsMode},
    {u"CLColumns", &CGlobalSettings::CLColumns, 2},
    {u"HistMsgCountForShow", &CGlobalSettings::HistMsgCountForShow, 4},
};

CRyvString DefaultQuestion()
{
    return u"Hello! This is an anti-spam control. To reach me, please answer in English, in one word: "
           u"what is the name of our planet? Thank you.";
}

// Belongs to DefaultQuestion: change the two together.
CRyvString DefaultAnswer()
{
    return u"Earth";
}

CRyvString DefaultConfirmation()
{
    return u"Thank you. Now you can send messages directly to my contact list.";
}

// The defaults are functions, so a string is made only when the store has none.
constexpr Key<Guarded<CRyvString>, CRyvString (*)()> kStrings[] = {
    {u"AlertPackName", &CGlobalSettings::AlertPackName, DefaultAlertPack},
    {u"SkinName", &CGlobalSettings::SkinName, DefaultSkin},
    {u"SmilePack", &CGlobalSettings::SmilePack, DefaultSmileyPack},
    {u"Lang", &CGlobalSettings::Lang, DefaultLanguage},
    {u"AntispamQuestion", &CGlobalSettings::AntispamQuestion, DefaultQuestion},
    {u"AntispamAnswer", &CGlobalSettings::AntispamAnswer, DefaultAnswer},
    {u"AntispamConfirm", &CGlobalSettings::AntispamConfirm, DefaultConfirmation},
};

constexpr std::u16string_view kVolumeKey = u"AlertVol";
constexpr std::u16string_view kAlertsKey = u"Alerts";
constexpr std::u16string_view kColorsKey = u"Colors";
// The top of the range from 1 to 10.
constexpr uint32_t kDefaultVolume = 10;

// Stands for a settings service that is not there.
class NoSettings final : public ISettingsService {
public:
    // Key is the type that ISettingsService declares, not the template above: names in the base
    // class are found first. With no data for any key, loading falls back to the defaults.
    std::optional<Bytes> GetData(const RYV_GUID&, Key) override { return std::nullopt; }
    void SetData(const RYV_GUID&, Key, ByteSpan) override {}
    void ReportDamage(const RYV_GUID&, Key) override {}
};

ISettingsService& Store()
{
    static NoSettings none;
    ISettingsService* service = g_ServicesManager.GetService<ISettingsService>();
    return service ? *service : none;
}

// All or nothing: the value must hold exactly four bytes for each colour of the scheme. A missing
// value is treated as an empty one and fails the same check, and the caller then takes the skin's
// colours.
std::optional<ColorScheme> LoadColors(ISettingsService& store)
{
    const Bytes value = store.GetData(kSection, kColorsKey).value_or(Bytes{});
    ByteReader in(value);
    ColorScheme colors;
    for (uint32_t& color : colors)
        color = in.U32LE();
    if (!in.Ok() || !in.AtEnd())
        return std::nullopt;
    return colors;
}

// Writes the layout that LoadColors expects. If ColorScheme gains a colour, values saved earlier
// become too short and are ignored.
void SaveColors(ISettingsService& store, const ColorScheme& colors)
{
    ByteWriter out;
    for (const uint32_t color : colors)
        out.U32LE(color);
    store.SetData(kSection, kColorsKey, out.Data());
}

} // namespace

CGlobalSettings& GlobalSettings()
{
    static CGlobalSettings settings;
    return settings;
}

void LoadGlobalSettings(CGlobalSettings& settings)
{
    ISettingsService& store = Store();
    for (const auto& [name, field, fallback] : kFlags) {
        const std::optional<uint8_t> stored = store.GetInt8(kSection, name);
        settings.*field = stored.value_or(fallback) != 0;
        // A missing value compares as less than 1, so it goes to the branch that erases. A stored
        // 5 for UseSmile turns the flag on and is remembered; 0 and 1 need no record. Erasing
        // matters on a second load, which would otherwise keep an outdated byte.
        if (stored > 1 && KeepsItsByte(name))
            settings.storedBytes.Set(CRyvString(name), *stored);
        else
            settings.storedBytes.Erase(CRyvString(name));
    }
    for (const auto& [name, field, fallback] : kBytes)
        settings.*field = store.GetInt8(kSection, name).value_or(fallback);
    for (const auto& [name, field, fallback] : kStrings) {
        const std::optional<CRyvString> stored = store.GetString(kSection, name);
        (settings.*field).Set(stored ? *stored : fallback());
    }
    // The stored byte can be anything from 0 to 255: 0 becomes 1 and 9 becomes 4.
    settings.CLColumns = std::clamp<int>(settings.CLColumns, 1, CGlobalSettings::kMaxColumns);
    settings.AlertVol = static_cast<int>(store.GetInt32(kSection, kVolumeKey).value_or(kDefaultVolume));

    // Must follow the strings: without a stored list the alerts come from the pack named in
    // AlertPackName, and the colours below from the skin named in SkinName.
    const std::optional<CRyvArray<AlertItem>> alerts = LoadAlertItems(store, kSection, kAlertsKey);
    settings.Alerts.Set(alerts ? *alerts : LoadAlertsPack(settings.AlertPackName.Get()));
    const std::optional<ColorScheme> colors = LoadColors(store);
    settings.Colors.Set(colors ? *colors : ReadSkinColors(settings.SkinName.Get()));
}

void SaveGlobalSettings(const CGlobalSettings& settings)
{
    ISettingsService& store = Store();
    for (const auto& key : kFlags) {
        const uint8_t* stored = settings.storedBytes.Find(key.name);
        // A flag that is off is saved as 0. One that is on gets its remembered byte, such as 5, or
        // else 1.
        store.SetInt8(kSection, key.name, settings.*key.field ? (stored ? *stored : 1) : 0);
    }
    // The cast keeps the low eight bits, so these settings must stay within 0 to 255; 256 would be
    // saved as 0.
    for (const auto& key : kBytes)
        store.SetInt8(kSection, key.name, static_cast<uint8_t>(settings.*key.field));
    for (const auto& key : kStrings)
        store.SetString(kSection, key.name, (settings.*key.field).Get());
    store.SetInt32(kSection, kVolumeKey, settings.AlertVol);
    // Alerts and colours are written out in full even if they came from a pack or skin. Later
    // loads then use the stored lists, not the pack or skin.
    SaveAlertItems(store, kSection, kAlertsKey, settings.Alerts.Get());
    SaveColors(store, settings.Colors.Get());
}
