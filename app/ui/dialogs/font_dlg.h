#pragma once

#include "platform/ui/font.h"
#include "platform/ui/types.h"

#include <optional>

// Runs the font dialog; nothing when it was cancelled. Heights are in pixels at 96 dots per inch, both ways.
std::optional<LOGFONT> ChooseFont(HWND parent, const LOGFONT& initial);
