#include "app/services/settings_file.h"
#include "sdk/named_field.h"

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

// As deep as the program nests lists in a value: accounts, their entries, a group's members, a contact's properties.
constexpr int kDeepestList = 4;

// Some values are lists, which their owners read as such. One that reads whole saves to the same bytes, and what was
// kept of any other reads whole and saves as it was.
void CheckAsList(ByteSpan value, int depth)
{
    CNamedFieldList list;
    const bool whole = list.Parse(value);
    const Bytes saved = list.Serialize();
    if (whole && saved != ToBytes(value))
        std::abort();
    CNamedFieldList reread;
    if (!reread.Parse(saved) || reread.Serialize() != saved)
        std::abort();
    if (depth > 1) {
        for (const CNamedField& field : list)
            CheckAsList(field.GetData(), depth - 1);
    }
}

} // namespace

// Whatever was read, saving it keeps every section and value that loaded, and gives a file that loads and saves to
// the same bytes. A file that loaded whole loses nothing: saved, it has as many bytes, less the head of each section
// that stood twice. The same holds for the lists in its values.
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
            CheckAsList(value, kDeepestList);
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
