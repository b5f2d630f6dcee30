#pragma once

#include "app/ui/alert_items.h"
#include "sdk/settings_service.h"

#include <optional>

// Lists that are kept in one settings value, as a nameless field for each entry.

// Nothing for a value that is missing, empty or damaged.
std::optional<CRyvArray<AlertItem>> LoadAlertItems(Services::ISettingsService& settings, const RYV_GUID& section,
                                                   std::u16string_view key);
void SaveAlertItems(Services::ISettingsService& settings, const RYV_GUID& section, std::u16string_view key,
                    const CRyvArray<AlertItem>& items);

// Nothing only for a missing key.
std::optional<CRyvArray<CRyvString>> LoadStringList(Services::ISettingsService& settings, const RYV_GUID& section,
                                                    std::u16string_view key);
void SaveStringList(Services::ISettingsService& settings, const RYV_GUID& section, std::u16string_view key,
                    const CRyvArray<CRyvString>& strings);
