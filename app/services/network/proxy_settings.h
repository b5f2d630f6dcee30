#pragma once

#include "sdk/network_service.h"
#include "sdk/settings_service.h"

namespace Services {

// The six proxy fields, in the network service's section. The password is stored protected.
ConnectionParams LoadProxySettings(ISettingsService& settings);
void SaveProxySettings(ISettingsService& settings, const ConnectionParams& params);

} // namespace Services
