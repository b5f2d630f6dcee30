#pragma once

#include "platform/ui/types.h"

#include <array>

// Red, green and blue, for the dialogs that show them one by one.
using ColorChannels = std::array<uint8_t, 3>;

constexpr ColorChannels SplitColor(COLORREF color)
{
    return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

constexpr COLORREF JoinColor(const ColorChannels& channels)
{
    return RGB(channels[0], channels[1], channels[2]);
}
