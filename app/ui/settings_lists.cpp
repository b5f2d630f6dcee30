#include "app/ui/settings_lists.h"

#include "app/services/program_files.h"
#include "common/file.h"
#include "sdk/stored_list.h"

namespace {

constexpr std::u16string_view kOn = u"On";
constexpr std::u16string_view kSoundOn = u"SoundOn";
constexpr std::u16string_view kSound = u"Sound";
constexpr std::u16string_view kVibra = u"Vibra";

// Sounds are stored by their full path, and the program folder may have been moved since.
CRyvString LocateSound(const CRyvString& stored)
{
    const CRyvString path = NormalizePath(stored);
    const size_t packs = path.View().rfind(CRyvString(GetPathSeparator()) + GetAlertsFolderName());
    if (packs == std::u16string_view::npos || FileExists(path))
        return path;
    const CRyvString moved = GetAppDir() + path.View().substr(packs + 1);
    return FileExists(moved) ? moved : path;
}

std::optional<AlertItem> ReadAlertItem(const CNamedFieldList& fields)
{
    const CNamedField* on = fields.Find(kOn);
    const CNamedField* soundOn = fields.Find(kSoundOn);
    const CNamedField* sound = fields.Find(kSound);
    const CNamedField* vibra = fields.Find(kVibra);
    if (!on || !soundOn || !sound || !vibra)
        return std::nullopt;
    return AlertItem{on->GetInt8() != 0, soundOn->GetInt8() != 0, LocateSound(sound->GetString()), vibra->GetInt32()};
}

} // namespace

std::optional<CRyvArray<AlertItem>> LoadAlertItems(Services::ISettingsService& settings, const RYV_GUID& section,
                                                   std::u16string_view key)
{
    const Services::StoredList stored(&settings, section, key);
    CRyvArray<AlertItem> items;
    for (const CNamedField& entry : stored.Read()) {
        std::optional<AlertItem> item = ReadAlertItem(stored.Read(entry.GetData()));
        // As in a set cut short, the alerts before are kept, and the last of them stands for those that follow.
        if (!item)
            break;
        items.Add(std::move(*item));
    }
    if (items.IsEmpty())
        return std::nullopt;
    return items;
}

void SaveAlertItems(Services::ISettingsService& settings, const RYV_GUID& section, std::u16string_view key,
                    const CRyvArray<AlertItem>& items)
{
    CNamedFieldList list;
    for (const AlertItem& item : items) {
        const CNamedFieldList fields{CNamedField::Int8(kOn, item.on), CNamedField::Int8(kSoundOn, item.soundOn),
                                     CNamedField::String(kSound, item.soundFile),
                                     CNamedField::Int32(kVibra, item.vibration)};
        list.Add(CNamedField({}, fields.Serialize()));
    }
    settings.SetData(section, key, list.Serialize());
}

std::optional<CRyvArray<CRyvString>> LoadStringList(Services::ISettingsService& settings, const RYV_GUID& section,
                                                    std::u16string_view key)
{
    const std::optional<Bytes> value = settings.GetData(section, key);
    if (!value)
        return std::nullopt;
    CRyvArray<CRyvString> strings;
    for (const CNamedField& entry : Services::StoredList(&settings, section, key).Read(*value))
        strings.Add(entry.GetString());
    return strings;
}

void SaveStringList(Services::ISettingsService& settings, const RYV_GUID& section, std::u16string_view key,
                    const CRyvArray<CRyvString>& strings)
{
    CNamedFieldList list;
    for (const CRyvString& text : strings)
        list.Add(CNamedField::String({}, text));
    settings.SetData(section, key, list.Serialize());
}
