#include "app/services/settings_service.h"

#include "common/file.h"
#include "platform/log.h"

namespace Services {

CSettingsService::CSettingsService(IServicesManager& bus) : m_bus(bus), m_path(GetAppDir() + kSettingsFileName)
{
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
    return value ? std::optional(*value) : std::nullopt;
}

void CSettingsService::SetData(const RYV_GUID& section, Key key, ByteSpan value)
{
    const std::scoped_lock lock(m_lock);
    m_sections.Insert(section.GetString()).Set(key, ToBytes(value));
}

void CSettingsService::Load()
{
    if (const auto file = platform::ReadFile(m_path))
        m_sections = ParseSettings(*file);
    else
        m_fileUnreadable = platform::PathExists(m_path);
}

void CSettingsService::Save()
{
    const std::scoped_lock lock(m_lock);
    if (m_fileUnreadable)
        platform::LogFailure(m_path.ToUtf8(), "not saved, because it could not be read at the start");
    else if (!m_sections.IsEmpty())
        platform::ReplaceFile(m_path, SerializeSettings(m_sections));
}

} // namespace Services
