/*
 * Feeds arbitrary bytes to the GIF decoder and aborts when a composed frame has the wrong size or
 * the frames together exceed kMaxGifPixels.
 */
#include "app/ui/gif/gif_image.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CGifImage image = LoadGif({data, size});
    size_t total = 0;
    for (const std::vector<uint32_t>& frame : ComposeGifFrames(image)) {
        total += frame.size();
        if (frame.size() != static_cast<size_t>(image.width) * image.height || total > kMaxGifPixels)
            std::abort();
    }
    return 0;
}
