#pragma once

#include "app/ui/text_id.h"
#include "common/string.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The colours of a scheme, in the order in which colour files and the settings hold them.
enum class SkinColorIndex {
    AccountName = 0,
    AccountButton = 1,
    AccountButtonGradient = 2,
    Divider = 3,
    GroupName = 4,
    OnlineCounter = 5,
    Online = 6,
    Offline = 7,
    NotInList = 8,
    Focus = 9,
    FocusGradient = 10,
    FocusFrame = 11,
    IncomingTimestamp = 12,
    OutgoingTimestamp = 13,
    MessageText = 14,
    CustomStatusText = 15,
    Highlighting = 16,
    HighlightText = 17,
    Link = 18,
    HistorySeparator = 19,
    EditingText = 20,
    DialogLabels = 21,
    MenuBorder = 22,
    MenuBackground = 23,
    MenuBackgroundGradient = 24,
    MenuItemText = 25,
    MenuHeadText = 26,
    MenuStaticText = 27,
    MenuHighlightText = 28,
    MenuSelection = 29,
    MenuCheckedItem = 30,
    MenuSeparator = 31,
};

inline constexpr size_t kSkinColorCount = 32;

// Each colour is 0x00BBGGRR, as a COLORREF is.
using ColorScheme = std::array<uint32_t, kSkinColorCount>;

extern const ColorScheme kDefaultColors;

constexpr TextId SkinColorName(SkinColorIndex index)
{
    return static_cast<TextId>(static_cast<int>(TextId::ColorAccountName) + static_cast<int>(index));
}

// A colour of the scheme in force.
uint32_t GetSkinColor(SkinColorIndex index);

// The colours of a colour file's text, taken by position; nothing unless all of them are there.
std::optional<ColorScheme> ParseColorsText(std::string_view text);

// Both give the default colours for a file that is missing or damaged.
ColorScheme ReadColorsFile(const CRyvString& path);
ColorScheme ReadSkinColors(const CRyvString& skinName);

bool WriteColorsFile(const CRyvString& path, const ColorScheme& colors);
