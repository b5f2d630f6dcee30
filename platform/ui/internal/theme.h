#pragma once

#include "platform/ui/application.h"
#include "platform/ui/types.h"

// The look of everything that the skin does not colour: flat and light, with one accent.
namespace platform::ui {

inline constexpr COLORREF kAccent = RGB(0x1F, 0x6F, 0xD0);
inline constexpr COLORREF kAccentPressed = RGB(0x18, 0x57, 0xA6);
inline constexpr COLORREF kAccentTint = RGB(0xD6, 0xE6, 0xFA);
inline constexpr COLORREF kPaper = RGB(0xFF, 0xFF, 0xFF);
inline constexpr COLORREF kInk = RGB(0x00, 0x00, 0x00);
inline constexpr COLORREF kFaintInk = RGB(0x93, 0x9B, 0xA7);
inline constexpr COLORREF kFace = RGB(0xE9, 0xED, 0xF3);
inline constexpr COLORREF kPaleFace = RGB(0xF5, 0xF7, 0xFA);
inline constexpr COLORREF kOutline = RGB(0xBF, 0xC8, 0xD4);
inline constexpr COLORREF kHairline = RGB(0xDA, 0xE0, 0xE8);

// A size that is written for 96 dots per inch.
inline int Px(int size)
{
    return (size * GetScreenDpi() + 48) / 96;
}

inline constexpr int kSystemFontPixels = 13;

// Gives Qt's widgets the style, the palette and the system font.
void InstallTheme();

} // namespace platform::ui
