/*
 * Decodes a PNG held in memory into 32-bit pixels with premultiplied alpha. PngReader has libpng
 * turn every supported format into four bytes per pixel, and DecodePng then packs those bytes into
 * integers. A failed read yields nullopt, and the partly filled buffers go with the reader.
 */
#include "app/ui/png_file.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>

namespace {

constexpr uint32_t kMaxSide = 4096;
constexpr size_t kChannels = 4;

// libpng reports an error by jumping back into Read, past destructors. So whatever is owned lives here.
class PngReader {
public:
    explicit PngReader(ByteSpan file) : m_in(file) {}
    PngReader(const PngReader&) = delete;
    ~PngReader() { png_destroy_read_struct(&m_png, &m_info, nullptr); }

    bool Read()
    {
        // Creating the info structure from a null m_png gives null as well, so this test covers
        // both. After a libpng error, execution resumes at setjmp with a nonzero value and Read
        // returns false.
        if (!m_info || setjmp(png_jmpbuf(m_png)))
            return false;
        png_set_read_fn(m_png, &m_in, ReadBytes);
        // Larger images are refused before the buffer is allocated, which caps it at 4096 * 4096 *
        // 4 bytes, or 64 MiB.
        png_set_user_limits(m_png, kMaxSide, kMaxSide);
        png_read_info(m_png, m_info);

        png_set_expand(m_png);
        png_set_scale_16(m_png);
        png_set_gray_to_rgb(m_png);
        // Opaque alpha is added only where the image has none; palette and grey images have become
        // RGB by then.
        png_set_add_alpha(m_png, 0xFF, PNG_FILLER_AFTER);
        png_set_interlace_handling(m_png);
        png_read_update_info(m_png, m_info);

        const size_t rowSize = png_get_rowbytes(m_png, m_info);
        if (rowSize != Width() * kChannels)
            return false;
        m_rgba.resize(rowSize * Height());
        // The rows point into m_rgba, so it must have its final size before this loop and must not
        // be resized afterwards.
        for (size_t offset = 0; offset < m_rgba.size(); offset += rowSize)
            m_rows.push_back(&m_rgba[offset]);
        png_read_image(m_png, m_rows.data());
        return true;
    }

    int Width() const { return static_cast<int>(png_get_image_width(m_png, m_info)); }
    int Height() const { return static_cast<int>(png_get_image_height(m_png, m_info)); }
    ByteSpan Rgba() const { return m_rgba; }

private:
    static void ReadBytes(png_structp png, png_bytep out, size_t count)
    {
        ByteReader& in = *static_cast<ByteReader*>(png_get_io_ptr(png));
        std::ranges::copy(in.Bytes(count), out);
        // png_error does not return: it reaches OnError, which jumps back into Read.
        if (!in.Ok())
            png_error(png, "the file is cut short");
    }
    static void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void OnWarning(png_structp, png_const_charp) {}

    ByteReader m_in;
    // The order matters: members are initialised as declared, and m_info is created from m_png.
    png_structp m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    png_infop m_info = png_create_info_struct(m_png);
    Bytes m_rgba;
    std::vector<png_bytep> m_rows;
};

// Packs one pixel as alpha, red, green, blue from the top byte down. Division rounds down: red 200
// at alpha 128 gives 25600 / 255 = 100. The pixel (200, 100, 50, 128) becomes 0x80643219.
uint32_t Premultiply(ByteSpan rgba)
{
    const uint32_t alpha = rgba[3];
    const auto scaled = [alpha](uint8_t color) { return color * alpha / 255; };
    return alpha << 24 | scaled(rgba[0]) << 16 | scaled(rgba[1]) << 8 | scaled(rgba[2]);
}

} // namespace

std::optional<PngImage> DecodePng(ByteSpan file)
{
    PngReader reader(file);
    if (!reader.Read())
        return std::nullopt;

    PngImage image{reader.Width(), reader.Height()};
    const ByteSpan rgba = reader.Rgba();
    image.pixels.reserve(rgba.size() / kChannels);
    for (size_t offset = 0; offset < rgba.size(); offset += kChannels)
        image.pixels.push_back(Premultiply(rgba.subspan(offset, kChannels)));
    return image;
}
