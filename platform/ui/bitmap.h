#pragma once

#include "platform/ui/types.h"

#include <cstdint>
#include <memory>
#include <span>

// A picture with an alpha channel. Copies are cheap, and any thread may make, copy and destroy one.
class Bitmap {
public:
    // No picture: drawing it does nothing.
    Bitmap() = default;

    // A transparent picture to draw on with a DC, at the display's pixel ratio.
    explicit Bitmap(SIZE size);

    // Rows from the top, each pixel 0xAARRGGBB with its colours premultiplied. No picture when the count is wrong.
    Bitmap(SIZE size, std::span<const uint32_t> pixels);

    explicit operator bool() const { return m_impl != nullptr; }
    SIZE Size() const;

    // 0xAARRGGBB, premultiplied; 0 outside the picture.
    uint32_t GetPixel(POINT at) const;

    struct Impl;
    const Impl* Native() const { return m_impl.get(); }

private:
    friend class DC;

    std::shared_ptr<Impl> m_impl;
};
