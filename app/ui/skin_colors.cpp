#include "app/ui/skin_colors.h"

#include "app/services/program_files.h"
#include "app/ui/global_settings.h"
#include "app/ui/packs.h"
#include "common/file.h"

#include <charconv>
#include <cstdio>

namespace {

constexpr std::string_view kHeader = "[RyvColors]";
constexpr size_t kDigits = 6;

} // namespace

const ColorScheme kDefaultColors = {
    0x008000, // Account name text
    0xFFFFFF, // Account button
    0xC8D0D4, // Account button gradient
    0x808080, // Divider
    0x804000, // Group name
    0xFF0000, // Online counter in group
    0xFF0000, // Online
    0x0000FF, // Offline
    0x800000, // Not in list
    0xC0D9F4, // Focus
    0xFFFFFF, // Focus gradient
    0x357EC9, // Focus frame
    0x0000FF, // Incoming events timestamp
    0xFF0000, // Outgoing events timestamp
    0x000000, // Message text
    0x000080, // Custom status text
    0x800000, // Highlighting
    0xFFFFFF, // Highlight text
    0x800000, // Link
    0x005353, // History separator
    0x000000, // Editing text
    0x000000, // Dialog controls labels
    0xC97E35, // Menu border
    0xF4D9C0, // Menu background
    0xFFFFFF, // Menu background gradient
    0xC03000, // Menu item text
    0x0000FF, // Menu head text
    0x000000, // Menu static item text
    0xFFFFFF, // Menu highlite text
    0xC97E35, // Menu select highlite
    0xA0A0A0, // Menu check item highlite
    0xC97E35, // Menu separator
};

uint32_t GetSkinColor(SkinColorIndex index)
{
    return GlobalSettings().Colors.Get()[static_cast<size_t>(index)];
}

std::optional<ColorScheme> ParseColorsText(std::string_view text)
{
    if (!text.starts_with(kHeader))
        return std::nullopt;

    ColorScheme colors{};
    size_t position = kHeader.size();
    for (uint32_t& color : colors) {
        const size_t equals = text.find('=', position);
        if (equals == std::string_view::npos)
            return std::nullopt;
        const std::string_view digits = text.substr(equals + 1, kDigits);
        if (digits.size() < kDigits || std::from_chars(digits.begin(), digits.end(), color, 16).ec != std::errc{})
            return std::nullopt;
        position = equals + 1 + kDigits + 1;
    }
    return colors;
}

ColorScheme ReadColorsFile(const CRyvString& path)
{
    return ParseColorsText(ReadWholeFile(path)).value_or(kDefaultColors);
}

ColorScheme ReadSkinColors(const CRyvString& skinName)
{
    return ReadColorsFile(SkinFolder(skinName) + GetColorsFileName());
}

bool WriteColorsFile(const CRyvString& path, const ColorScheme& colors)
{
    std::string text(kHeader);
    for (size_t i = 0; i < colors.size(); ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "\r\n%zu=%06X", i + 1, colors[i] & 0xFFFFFF);
        text += line;
    }
    return platform::ReplaceFile(path, AsBytes(text));
}
