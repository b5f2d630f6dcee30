#pragma once

#include "common/guid.h"
#include "sdk/typed_settings.h"

namespace Services {

// The contents of the settings file: a section for each owner's GUID.
class ISettingsService : public ITypedSettings<const RYV_GUID&, OtherLength::Accepted> {
public:
    static constexpr RYV_GUID kGuid{0x7D874B0A, 0xD93B, 0x4D4D, {0xB7, 0x48, 0x02, 0x6F, 0xEB, 0x4E, 0xCC, 0xE0}};

    // Damage that the reader of a value found in it, which the file would not show: a list nested in the value that did
    // not read whole. The file is kept beside the one that replaces it, as for damage that loading found.
    virtual void ReportDamage(const RYV_GUID& section, Key key) = 0;

protected:
    ~ISettingsService() = default;
};

} // namespace Services
