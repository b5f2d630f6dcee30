#pragma once

#include "app/services/settings_file.h"
#include "sdk/bus.h"
#include "sdk/settings_service.h"

#include <mutex>
#include <string>
#include <vector>

namespace Services {

inline constexpr std::u16string_view kSettingsFileName = u"settings.ryv";

// Holds the program folder's settings file in memory: read on construction, written whole on destruction.
// Any thread may use it; the lock guards the sections.
class CSettingsService final : public ISettingsService {
public:
    explicit CSettingsService(IServicesManager& bus);
    ~CSettingsService();

    std::optional<Bytes> GetData(const RYV_GUID& section, Key key) override;
    void SetData(const RYV_GUID& section, Key key, ByteSpan value) override;
    void ReportDamage(const RYV_GUID& section, Key key) override;

private:
    void Load();
    void Save();

    IServicesManager& m_bus;
    ServiceId m_serviceId = 0;
    const CRyvString m_path;
    // The file may still hold the user's accounts, so it must not be replaced by defaults.
    bool m_fileUnreadable = false;

    std::mutex m_lock;
    SettingsSections m_sections;
    // A file that did not load whole is kept beside the new one, so that what could not be read can still be had. The
    // damage inside a value is found by its reader, which may come as late as the quit, so the file is held for the
    // whole run.
    std::optional<Bytes> m_loadedFile;
    // Where, as the line on standard error tells it.
    std::vector<std::string> m_damage;
};

} // namespace Services
