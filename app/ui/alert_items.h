#pragma once

#include "common/array.h"
#include "common/string.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The events that raise an alert, in the order of their items.
enum class AlertEvent { IncomingMessage, MessageSent, ContactOnline };
inline constexpr int kAlertEventCount = 3;

// How one event alerts the user.
struct AlertItem {
    bool on = false;
    bool soundOn = false;
    CRyvString soundFile;   // full path of a WAV file
    uint32_t vibration = 0; // bit i: the motor runs during step i

    bool operator==(const AlertItem&) const = default;
};

// A vibration pattern as the user writes it: one '0' or '1' a step.
uint32_t PatternFromText(std::u16string_view text);
CRyvString PatternToText(uint32_t pattern);

// The three items of an alert pack's list, whose sounds lie in `folder`; nothing unless all of them are there.
std::optional<CRyvArray<AlertItem>> ParseAlertSet(std::string_view text, const CRyvString& folder);

// Both give the built-in, silent items for a list that is missing or damaged.
CRyvArray<AlertItem> LoadAlertsFile(const CRyvString& path);
CRyvArray<AlertItem> LoadAlertsPack(const CRyvString& packName);
