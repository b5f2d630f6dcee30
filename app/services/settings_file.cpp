#include "app/services/settings_file.h"

#include "common/guid.h"
#include "sdk/named_field.h"

#include <vector>

namespace Services {

namespace {

using Record = CNamedField::Record;

// Every record of a section's body, or nothing when one of them is cut.
std::optional<std::vector<Record>> ReadRecords(ByteSpan body)
{
    std::vector<Record> records;
    for (ByteReader in(body); !in.AtEnd();) {
        std::optional<Record> record = CNamedField::Parse(in);
        if (!record)
            return std::nullopt;
        records.push_back(std::move(*record));
    }
    return records;
}

// Sections are written under the text of their owner's GUID and looked up by it, so a record at the top level named
// in any other way was not written as a section: it is what is left of damage.
bool IsSectionName(const CRyvString& name)
{
    RYV_GUID guid;
    guid.SetString(name);
    return guid.GetString() == name;
}

// Whether a section that can be read begins there: a record named like one, whose body is whole. After damage, the
// file is read on from the next.
bool IsSectionAt(ByteSpan file, size_t at)
{
    constexpr uint8_t kGuidTextSize = 38;
    if (at + 2 > file.size() || file[at] != kGuidTextSize || file[at + 1] != '{')
        return false;
    ByteReader in(file.subspan(at));
    const std::optional<Record> record = CNamedField::Parse(in);
    return record && IsSectionName(record->name) && ReadRecords(record->value);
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
        const std::optional<Record> record = CNamedField::Parse(in);
        if (!record) {
            damage = damage.value_or(at);
            at = NextSection(file, at + 1);
            continue;
        }
        const size_t end = file.size() - in.Remaining();
        const bool named = IsSectionName(record->name);
        const std::optional<std::vector<Record>> fields = named ? ReadRecords(record->value) : std::nullopt;
        if (!fields) {
            if (named)
                sections.Insert(record->name).Clear();
            damage = damage.value_or(at);
            // The record may be whole and only its name or its body damaged, or a wrong length of the record before
            // may have put its end in the middle of something.
            at = end == file.size() || IsSectionAt(file, end) ? end : NextSection(file, at + 1);
            continue;
        }
        SettingsSection& section = sections.Insert(record->name);
        for (const Record& field : *fields) {
            if (!field.nameIsUtf8 || section.Find(field.name))
                damage = damage.value_or(at);
            else
                section.Insert(field.name, ToBytes(field.value));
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
