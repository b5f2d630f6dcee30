#include "app/services/settings_file.h"

#include "common/guid.h"
#include "sdk/named_field.h"

namespace Services {

namespace {

// A name that is not UTF-8 can come back longer than the format holds, and could not be saved again.
bool CanBeSaved(const CNamedField& field)
{
    return field.GetName().ToUtf8().size() <= CNamedField::kLongestName;
}

// Whether a section that can be read begins there: a record named like one, whose body is whole. After damage, the
// file is read on from the next.
bool IsSectionAt(ByteSpan file, size_t at)
{
    constexpr uint8_t kGuidTextSize = 38;
    if (at + 2 > file.size() || file[at] != kGuidTextSize || file[at + 1] != '{')
        return false;
    ByteReader in(file.subspan(at));
    CNamedField record;
    CNamedFieldList fields;
    if (!record.Parse(in) || !fields.Parse(record.GetData()))
        return false;
    RYV_GUID guid;
    guid.SetString(record.GetName());
    return guid.GetString() == record.GetName();
}

size_t NextSection(ByteSpan file, size_t from)
{
    while (from < file.size() && !IsSectionAt(file, from))
        ++from;
    return from;
}

} // namespace

SettingsSections ParseSettings(ByteSpan file, std::optional<size_t>* damagedAt)
{
    SettingsSections sections;
    std::optional<size_t> damage;
    for (size_t at = 0; at < file.size();) {
        ByteReader in(file.subspan(at));
        CNamedField record;
        if (!record.Parse(in)) {
            damage = damage.value_or(at);
            at = NextSection(file, at + 1);
            continue;
        }
        const size_t end = file.size() - in.Remaining();
        if (!CanBeSaved(record)) {
            damage = damage.value_or(at);
            at = end;
            continue;
        }
        SettingsSection& section = sections.Insert(record.GetName());
        CNamedFieldList fields;
        if (!fields.Parse(record.GetData())) {
            section.Clear();
            damage = damage.value_or(at);
            // A wrong length of the section itself ends it in the middle of something.
            at = end == file.size() || IsSectionAt(file, end) ? end : NextSection(file, at + 1);
            continue;
        }
        for (const CNamedField& field : fields) {
            if (section.Find(field.GetName()) || !CanBeSaved(field))
                damage = damage.value_or(at);
            else
                section.Insert(field.GetName(), field.GetData());
        }
        at = end;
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
