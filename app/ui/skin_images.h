#pragma once

#include "common/string.h"
#include "platform/ui/drawing.h"
#include "sdk/records.h"
#include "sdk/skin_image.h"

#include <mutex>
#include <optional>
#include <vector>

// No picture when the file is missing or damaged.
Bitmap LoadPngBitmap(const CRyvString& path);

// The pictures of the current skin and of the plug-ins, each loaded when it is first drawn. An index without a picture
// draws nothing. Plug-ins register theirs from any thread; the lock guards the slots.
class CSkinImages {
public:
    CSkinImages();

    Bitmap Get(int index);

    // Stretched over the rectangle, or else tiled and opaque.
    void Draw(int index, DC& dc, const RECT& rect, bool stretch = true, uint8_t alpha = 255);
    // The picture's top left 16 x 16 pixels, at the screen's icon size.
    void DrawIcon(int index, DC& dc, POINT at, uint8_t alpha = 255);
    void DrawIcon(const LayeredIcon& icon, DC& dc, POINT at, uint8_t alpha = 255);

    // A file in that plug-in's folder. It keeps its index for the whole run, and its picture while it has references.
    int AddExtraImage(const CRyvString& protocolName, const CRyvString& fileName);
    void ReleaseExtraImage(int index);

    // Forgets the skin's pictures, but not the plug-ins'.
    void FreeAll();

private:
    struct SkinImageSlot {
        // A failed load is remembered too, as a bitmap without a picture.
        std::optional<Bitmap> bitmap;
        CRyvString path; // Within the plug-ins' folder.
        int count = 0;
    };

    CRyvString PathOf(int index) const;

    std::mutex m_lock;
    std::vector<SkinImageSlot> m_slots;
};

// The skin's background tile, or the system's window colour for a skin that has none.
Brush CreateSkinBackgroundBrush(CSkinImages& images);
