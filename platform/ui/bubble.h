#pragma once

#include "platform/ui/bitmap.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct BubbleContent {
    // Plain text.
    std::u16string title;
    // HTML, in which <img src="picture:0"> is the first of the pictures.
    std::u16string body;
    std::vector<Bitmap> pictures;
    // The body as plain text, for the desktop.
    std::u16string plainBody;
    Bitmap icon;
    // One or two captions, which take the place of the soft keys while the bubble is up.
    std::vector<std::u16string> keys;
    // Only the icon shows, until it is tapped.
    bool straightToTray = false;
    bool critical = false;
};

// A notification, for as long as the object lives: an icon in the title strip, and a bubble under it that a tap
// elsewhere or Esc folds away. One that pops up while Ryv is not the desktop's active window is shown by the desktop
// too. One at a time, on the main thread.
class Bubble {
public:
    // `onKey` gets the index of the key that was pressed, as posted work, and may destroy the bubble.
    Bubble(BubbleContent content, std::function<void(int key)> onKey);
    ~Bubble();

    // Blinks the icon in the title strip.
    void ToggleIcon();

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};
