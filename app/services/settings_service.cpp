/*
 * Serves settings from memory between one read of the file and one write. Load fills the sections
 * through ParseSettings, GetData and SetData work on them under the lock, and Save writes them out
 * from the destructor. Damage noted by Load or ReportDamage makes Save keep a copy of the old file
 * before replacing it.
 */
#include "app/services/settings_service.h"

#include "common/file.h"
#include "platform/log.h"

#include <algorithm>

namespace Services {

CSettingsService::CSettingsService(IServicesManager& bus) : m_bus(bus), m_path(GetAppDir() + kSettingsFileName)
{
    // Loading needs no lock, because nobody can find the service on the bus until it is registered
    // below.
    Load();
    m_serviceId = m_bus.RegisterService<ISettingsService>(this);
}

CSettingsService::~CSettingsService()
{
    Save();
    m_bus.UnregisterService(m_serviceId);
}

std::optional<Bytes> CSettingsService::GetData(const RYV_GUID& section, Key key)
{
    const std::scoped_lock lock(m_lock);
    const SettingsSection* values = m_sections.Find(section.GetString());
    const Bytes* value = values ? values->Find(key) : nullptr;
    // The value is copied out, so the caller may use it after the lock is released.
    return value ? std::optional(*value) : std::nullopt;
}

void CSettingsService::SetData(const RYV_GUID& section, Key key, ByteSpan value)
{
    const std::scoped_lock lock(m_lock);
    m_sections.Insert(section.GetString()).Set(key, ToBytes(value));
}

void CSettingsService::ReportDamage(const RYV_GUID& section, Key key)
{
    const std::scoped_lock lock(m_lock);
    const std::string place = "in \"" + CRyvString(key).ToUtf8() + "\" of section " + section.GetString().ToUtf8();
    // Damage is noted only when a file was loaded, and each place once. Save relies on this: where
    // m_damage has an entry, m_loadedFile has a value.
    if (m_loadedFile && std::ranges::find(m_damage, place) == m_damage.end())
        m_damage.push_back(place);
}

void CSettingsService::Load()
{
    if (auto file = platform::ReadFile(m_path)) {
        std::optional<size_t> damagedAt;
        m_sections = ParseSettings(*file, &damagedAt);
        if (damagedAt)
            m_damage.push_back("from byte " + std::to_string(*damagedAt) + " on");
        m_loadedFile = std::move(*file);
    } else {
        // A missing file is a normal first start; one that exists but cannot be read blocks Save.
        m_fileUnreadable = platform::PathExists(m_path);
    }
}

void CSettingsService::Save()
{
    const std::scoped_lock lock(m_lock);
    if (m_fileUnreadable) {
        platform::LogFailure(m_path.ToUtf8(), "not saved, because it could not be read at the start");
        return;
    }
    if (m_sections.IsEmpty())
        return;
    std::optional<platform::DamagedCopy> copy;
    if (!m_damage.empty()) {
        // The copy must exist before ReplaceFile overwrites the only original.
        copy = platform::KeepDamagedCopy(m_path, *m_loadedFile);
        if (!copy) {
            platform::LogFailure(m_path.ToUtf8(), "not saved, because the damaged file could not be kept");
            return;
        }
    }
    if (!platform::ReplaceFile(m_path, SerializeSettings(m_sections))) {
        // The damaged file is still there; a copy that was kept before stays too.
        if (copy && copy->made)
            platform::RemoveFile(copy->path);
        return;
    }
    if (copy) {
        std::string places;
        for (const std::string& place : m_damage)
            places += (places.empty() ? "" : " and ") + place;
        platform::LogFailure(m_path.ToUtf8(), "did not load whole, being damaged " + places +
                                                  ". What loaded is saved, and the old file is kept as " +
                                                  CRyvString(copy->path).ToUtf8());
        m_damage.clear();
    }
}

} // namespace Services
