/*
 * Turns the bytes of a GIF file into frames of palette indexes, and those into full pictures.
 * LoadGif reads the header and then walks the blocks in file order; ReadFrame unpacks one image
 * through DecodeLzw. A graphic control block comes before the image that it describes, so it is
 * held until that image is read. ComposeGifFrames works later on the finished CGifImage and relies
 * on the size limits that loading has enforced.
 */
#include "app/ui/gif/gif_image.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/ui/gif/lzw.h"

namespace {

constexpr uint8_t kExtensionBlock = 0x21;
constexpr uint8_t kImageBlock = 0x2C;
constexpr uint8_t kTrailer = 0x3B;
constexpr uint8_t kGraphicControlLabel = 0xF9;

constexpr uint8_t kHasColorTable = 0x80;
constexpr uint8_t kInterlaced = 0x40;
constexpr uint8_t kHasTransparency = 0x01;

// The top byte keeps a palette colour, even black, apart from 0, which means a transparent pixel
// in a composed picture.
constexpr uint32_t kOpaque = 0xFF000000;

struct ColorTable {
    int size = 0;
    GifPalette colors{};
};

struct GraphicControl {
    int transparent = -1;
    int delay = 0;
    GifDisposal disposal = GifDisposal::Unspecified;
};

// Both the picture and each frame must pass. LoadGif divides by the area, so zero has to be
// refused.
bool IsAcceptableSize(int width, int height)
{
    return width > 0 && height > 0 && width <= kMaxGifSide && height <= kMaxGifSide;
}

// A file without a table is shown in shades of grey.
ColorTable ReadColorTable(ByteReader& in, uint8_t flags)
{
    // The low three bits give the size: 0 means 2 colours and 7 means 256, so a table cannot
    // outgrow GifPalette.
    ColorTable table{.size = 2 << (flags & 7)};
    table.colors.fill(kOpaque);
    for (int i = 0; i < table.size; ++i) {
        for (const int shift : {16, 8, 0})
            table.colors[i] |= static_cast<uint32_t>(flags & kHasColorTable ? in.U8() : i) << shift;
    }
    return table;
}

// Joins blocks that each start with their length; a length of 0 ends the chain.
Bytes ReadSubBlocks(ByteReader& in)
{
    Bytes data;
    while (const uint8_t length = in.U8()) {
        const ByteSpan block = in.Bytes(length);
        data.insert(data.end(), block.begin(), block.end());
    }
    return data;
}

GraphicControl ReadGraphicControl(ByteReader& in)
{
    GraphicControl control;
    in.Skip(1); // block size
    const uint8_t flags = in.U8();
    // With flags of 0x09 this gives 2, Clear, and bit 0 marks the transparent index as valid.
    // Values 4 to 7 are kept as read.
    control.disposal = GifDisposal{static_cast<uint8_t>(flags >> 2 & 7)};
    // The file counts in hundredths of a second: 5 becomes 50 ms.
    control.delay = 10 * in.U16LE();
    const uint8_t transparent = in.U8();
    if (flags & kHasTransparency)
        control.transparent = transparent;
    in.Skip(1); // terminator
    return control;
}

// Rows are stored in four passes. For a height of 10 they come as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
// The copy is needed because writing in place would overwrite rows not yet moved.
void Deinterlace(CGifFrame& frame)
{
    constexpr std::pair<int, int> kPasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    const std::vector<uint8_t> stored = frame.pixels;
    auto source = stored.begin();
    for (const auto& [first, step] : kPasses) {
        for (int row = first; row < frame.height; row += step, source += frame.width)
            std::copy_n(source, frame.width, frame.pixels.begin() + row * frame.width);
    }
}

// `budget` is the number of pixels that the file may still ask for. A damaged frame uses it up as a sound one does.
std::optional<CGifFrame> ReadFrame(ByteReader& in, const ColorTable& global, const GraphicControl& control,
                                   size_t& budget)
{
    CGifFrame frame;
    frame.left = in.U16LE();
    frame.top = in.U16LE();
    frame.width = in.U16LE();
    frame.height = in.U16LE();
    const uint8_t flags = in.U8();
    const ColorTable table = flags & kHasColorTable ? ReadColorTable(in, flags) : global;
    const int minCodeSize = in.U8();
    // Read before any check, so that a refused frame still leaves the reader at the next block.
    const Bytes data = ReadSubBlocks(in);

    const size_t area = static_cast<size_t>(frame.width) * frame.height;
    if (!IsAcceptableSize(frame.width, frame.height) || area > budget)
        return std::nullopt;
    budget -= area;

    frame.palette = table.colors;
    // An index outside the table counts as none: 7 with a table of 4 colours gives -1.
    frame.transparent = control.transparent < table.size ? control.transparent : -1;
    frame.delay = control.delay;
    frame.disposal = control.disposal;
    // Pixels that the codes never reach stay transparent, or take colour 0 if the frame has no
    // transparent index.
    frame.pixels.assign(area, static_cast<uint8_t>(std::max(frame.transparent, 0)));
    if (!DecodeLzw(data, minCodeSize, frame.pixels))
        return std::nullopt;
    if (flags & kInterlaced)
        Deinterlace(frame);
    return frame;
}

void DrawFrame(const CGifFrame& frame, const CGifImage& image, std::vector<uint32_t>& canvas)
{
    // Clips at the right and bottom edges: a frame 20 wide at left 90 of a 100 wide picture draws
    // 10 columns. A frame wholly outside gives a count of 0 or less, and nothing is drawn.
    const int columns = std::min(frame.width, image.width - frame.left);
    const int rows = std::min(frame.height, image.height - frame.top);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const uint8_t index = frame.pixels[y * frame.width + x];
            if (index != frame.transparent)
                canvas[(frame.top + y) * image.width + frame.left + x] = frame.palette[index];
        }
    }
}

} // namespace

CGifImage LoadGif(ByteSpan file)
{
    constexpr uint8_t kSignature[] = {'G', 'I', 'F'};
    ByteReader in(file);
    if (!std::ranges::equal(in.Bytes(3), kSignature))
        return {};
    in.Skip(3); // version

    CGifImage image;
    image.width = in.U16LE();
    image.height = in.U16LE();
    const uint8_t flags = in.U8();
    in.Skip(2); // background colour, aspect ratio
    const ColorTable global = ReadColorTable(in, flags);
    if (!IsAcceptableSize(image.width, image.height))
        return {};

    // Every composed frame is as large as the picture, so its area limits their number: 8 frames
    // at 1024 x 1024, 838 at 100 x 100. The budget below separately limits the decoded pixels.
    const size_t maxFrames = std::min(kMaxGifFrames, kMaxGifPixels / (image.width * image.height));
    size_t budget = kMaxGifPixels;
    GraphicControl control;
    while (in.Ok() && image.frames.size() < maxFrames) {
        const uint8_t block = in.U8();
        if (block == kTrailer)
            break;
        if (block == kImageBlock) {
            // The exchange resets the control, so it applies to one image only, even if that image
            // is dropped.
            if (std::optional<CGifFrame> frame = ReadFrame(in, global, std::exchange(control, {}), budget))
                image.frames.push_back(std::move(*frame));
        } else if (block == kExtensionBlock) {
            if (in.U8() == kGraphicControlLabel)
                control = ReadGraphicControl(in);
            else
                ReadSubBlocks(in);
        }
    }
    if (image.frames.empty())
        return {};
    return image;
}

std::vector<std::vector<uint32_t>> ComposeGifFrames(const CGifImage& image)
{
    std::vector<std::vector<uint32_t>> composed;
    for (size_t n = 0; n < image.frames.size(); ++n) {
        // The disposal of the frame before decides what this one is drawn on, not its own. The
        // first frame starts on an empty canvas.
        const GifDisposal disposal = n > 0 ? image.frames[n - 1].disposal : GifDisposal::Clear;
        std::vector<uint32_t> canvas;
        if (disposal == GifDisposal::Unspecified || disposal == GifDisposal::Keep)
            canvas = composed[n - 1];
        else if (disposal == GifDisposal::RestorePrevious && n >= 2)
            canvas = composed[n - 2];
        else
            canvas.resize(static_cast<size_t>(image.width) * image.height);
        DrawFrame(image.frames[n], image, canvas);
        composed.push_back(std::move(canvas));
    }
    return composed;
}
