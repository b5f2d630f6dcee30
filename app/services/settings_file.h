#pragma once

#include "common/bytes.h"
#include "common/tree_map.h"

#include <optional>

namespace Services {

// Values by key, and sections by the text of their GUID.
using SettingsSection = CTreeMap<CRyvString, Bytes>;
using SettingsSections = CTreeMap<CRyvString, SettingsSection>;

// The file is a row of named fields, one for each section, whose values are rows of named fields, one for each key.
// Damage costs the section that it is in, which is kept empty, and reading goes on with the next section that can be
// read. A section is named by the text of a GUID, and every name is UTF-8: a key named otherwise is left out, and so is
// a record at the top level.
// Of a key that stands twice, the first counts. Where the file first did not load whole goes to `damagedAt`: nothing
// when it did.
SettingsSections ParseSettings(ByteSpan file, std::optional<size_t>* damagedAt = nullptr);

// Sections and keys in ascending order.
Bytes SerializeSettings(const SettingsSections& sections);

} // namespace Services
