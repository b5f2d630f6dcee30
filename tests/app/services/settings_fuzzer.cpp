#include "app/services/settings_file.h"

#include <cstdlib>

namespace {

// The records at the top level, when the file is a row of whole ones.
size_t CountRecords(ByteSpan file)
{
    size_t count = 0;
    for (ByteReader in(file); !in.AtEnd(); ++count) {
        in.Skip(in.U8());
        in.Skip(in.U32LE());
    }
    return count;
}

} // namespace

// Whatever was read, saving it keeps every section and value that loaded, and gives a file that loads and saves to
// the same bytes. A file that loaded whole loses nothing: saved, it has as many bytes, less the head of each section
// that stood twice.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Services;
    std::optional<size_t> damagedAt;
    const SettingsSections loaded = ParseSettings({data, size}, &damagedAt);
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
    constexpr size_t kSectionHead = 1 + 38 + 4;
    if (!damagedAt &&
        saved.size() + kSectionHead * (CountRecords({data, size}) - static_cast<size_t>(loaded.GetCount())) != size)
        std::abort();
    return 0;
}
