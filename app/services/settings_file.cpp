#include "app/services/settings_file.h"

#include "sdk/named_field.h"

namespace Services {

SettingsSections ParseSettings(ByteSpan file)
{
    SettingsSections sections;
    ByteReader in(file);
    for (CNamedField record; record.Parse(in);) {
        SettingsSection& section = sections.Insert(record.GetName());
        CNamedFieldList fields;
        if (!fields.Parse(record.GetData()))
            section.Clear();
        for (const CNamedField& field : fields)
            section.Insert(field.GetName(), field.GetData());
    }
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
