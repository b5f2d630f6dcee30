#pragma once

#include "sdk/named_field.h"
#include "sdk/settings_service.h"

namespace Services {

// A value of the settings file that holds a list, and the lists nested in it. Its owner reads them when it needs them,
// which may be long after the file loaded, and each read reports the damage that it finds (a record that is not whole,
// or a name that is not UTF-8), so that the file is kept before it is replaced.
class StoredList {
public:
    // Without a settings service nothing is stored, and there is nobody to tell.
    StoredList(ISettingsService* settings, const RYV_GUID& section, ISettingsService::Key key)
        : m_settings(settings), m_section(section), m_key(key)
    {
    }

    // The value's own list; empty when there is none.
    CNamedFieldList Read() const;
    // A list nested in the value, such as that of one of its fields.
    CNamedFieldList Read(ByteSpan nested) const;
    // For an owner that parses a list itself, because it tells of damage only where the bytes are not saved back as
    // they were.
    void ReportDamage() const;

private:
    ISettingsService* m_settings;
    RYV_GUID m_section;
    ISettingsService::Key m_key;
};

} // namespace Services
