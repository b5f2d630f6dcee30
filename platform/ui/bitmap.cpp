/*
 * Holds pictures as premultiplied QImages in shared storage and keeps their logical size beside
 * them. The ratio set here applies to pictures made later; each image remembers its own.
 */
#include "platform/ui/bitmap.h"

#include "platform/ui/internal/qt.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<qreal> g_pixelRatio = 1;

} // namespace

void platform::ui::SetBitmapPixelRatio(qreal ratio)
{
    g_pixelRatio = ratio;
}

Bitmap::Bitmap(SIZE size)
{
    const qreal ratio = g_pixelRatio;
    // Ten by ten logical pixels at a ratio of 1.5 become 15 by 15 here, while Size() still says
    // ten.
    QImage image{QSize{size.cx, size.cy} * ratio, QImage::Format_ARGB32_Premultiplied};
    if (image.isNull())
        return;
    image.setDevicePixelRatio(ratio);
    image.fill(0);
    m_impl = std::make_shared<Impl>(Impl{std::move(image), size});
}

Bitmap::Bitmap(SIZE size, std::span<const uint32_t> pixels)
{
    if (size.cx <= 0 || size.cy <= 0 || pixels.size() != static_cast<size_t>(size.cx) * size.cy)
        return;
    QImage image{size.cx, size.cy, QImage::Format_ARGB32_Premultiplied};
    if (image.isNull())
        return;
    // One copy will do, because rows of 32-bit pixels have no padding in a QImage.
    std::ranges::copy(pixels, reinterpret_cast<uint32_t*>(image.bits()));
    m_impl = std::make_shared<Impl>(Impl{std::move(image), size});
}

SIZE Bitmap::Size() const
{
    return m_impl ? m_impl->size : SIZE{};
}

uint32_t Bitmap::GetPixel(POINT at) const
{
    if (!RECT::At({}, Size()).Contains(at))
        return 0;
    const QImage& image = m_impl->image;
    const qreal ratio = image.devicePixelRatio();
    // At a ratio of 1.5, x = 3 reads column 4.
    return reinterpret_cast<const uint32_t*>(image.constScanLine(int(at.y * ratio)))[int(at.x * ratio)];
}
