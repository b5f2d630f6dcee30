#include "app/services/settings_file.h"

#include <cstdlib>

// Whatever was read, saving it keeps every section and value that loaded, and gives a file that loads and saves to
// the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Services;
    const SettingsSections loaded = ParseSettings({data, size});
    const Bytes saved = SerializeSettings(loaded);
    const SettingsSections reloaded = ParseSettings(saved);
    for (const auto& [name, section] : loaded) {
        const SettingsSection* kept = reloaded.Find(name);
        if (!kept)
            std::abort();
        for (const auto& [key, value] : section) {
            const Bytes* keptValue = kept->Find(key);
            if (!keptValue || *keptValue != value)
                std::abort();
        }
    }
    if (SerializeSettings(reloaded) != saved)
        std::abort();
    return 0;
}
