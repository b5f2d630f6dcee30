#include "app/services/settings_file.h"

#include "sdk/named_field.h"

namespace Services {

namespace {

// A name that is not UTF-8 can come back longer than the format holds, and could not be saved again.
bool CanBeSaved(const CNamedField& field)
{
    return field.GetName().ToUtf8().size() <= CNamedField::kLongestName;
}

} // namespace

SettingsSections ParseSettings(ByteSpan file, std::optional<size_t>* damagedAt)
{
    SettingsSections sections;
    std::optional<size_t> damage;
    for (ByteReader in(file); !in.AtEnd();) {
        const size_t at = file.size() - in.Remaining();
        CNamedField record;
        if (!record.Parse(in)) {
            damage = damage.value_or(at);
            break;
        }
        if (!CanBeSaved(record)) {
            damage = damage.value_or(at);
            continue;
        }
        SettingsSection& section = sections.Insert(record.GetName());
        CNamedFieldList fields;
        if (!fields.Parse(record.GetData())) {
            section.Clear();
            damage = damage.value_or(at);
        }
        for (const CNamedField& field : fields) {
            if (section.Find(field.GetName()) || !CanBeSaved(field))
                damage = damage.value_or(at);
            else
                section.Insert(field.GetName(), field.GetData());
        }
    }
    if (damagedAt)
        *damagedAt = damage;
    return sections;
}

Bytes SerializeSettings(const SettingsSections& sections)
{
    ByteWriter file;
    for (const auto& [name, section] : sections) {
        ByteWriter body;
        for (const auto& [key, value] : section)
            CNamedField(key, value).Write(body);
        CNamedField(name, body.Data()).Write(file);
    }
    return file.Take();
}

} // namespace Services
