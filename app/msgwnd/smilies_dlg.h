#pragma once

#include <optional>

#include "platform/ui/types.h"

// Lets the user pick a smiley of the loaded pack, from a grid or, when compact, from flowing rows. It opens on the one
// that was picked last. Nothing when it was cancelled, or when there are no smilies.
std::optional<int> RunSmiliesDlg(HWND parent, bool compact);
