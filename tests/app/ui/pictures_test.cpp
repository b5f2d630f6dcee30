/*
 * Compares the GIF and PNG decoders with ImageMagick, which must be installed as convert. A test
 * has Convert make a file, decodes it, and compares the pixels with Reference, which has
 * ImageMagick unpack the same file to raw RGBA. GIFs that ImageMagick would not write come from
 * GifBuilder, mostly with expected pixels worked out by hand. Files, commands and raw output share
 * the fixture's folder, so each new recipe overwrites the last one's.
 */
#include "app/ui/gif/gif_image.h"
#include "app/ui/png_file.h"
#include "tests/app/ui/gif_builder.h"
#include "tests/support/test.h"

#include <cstdlib>
#include <random>

namespace {

using Pixels = std::vector<uint32_t>;

constexpr uint32_t kRed = GifBuilder::kColors[0];
constexpr uint32_t kGreen = GifBuilder::kColors[1];
constexpr uint32_t kBlue = GifBuilder::kColors[2];
// Opaque black, as distinct from 0, which is a transparent pixel.
constexpr uint32_t kBlack = 0xFF000000;

// ImageMagick writes the files and says what is in them.
class Pictures : public testing::Test {
protected:
    void Convert(const std::string& arguments) const
    {
        const std::string command = "cd '" + folder.Path().string() + "' && convert -limit thread 1 " + arguments;
        // A failed ASSERT leaves only this method; the caller carries on, so it has to notice
        // missing output itself.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // Premultiplied, one frame after the other.
    Pixels Reference(const std::string& source) const
    {
        Convert(source + " -depth 8 rgba:reference");
        const Bytes rgba = folder.Read("reference");
        Pixels pixels;
        for (size_t i = 0; i < rgba.size(); i += 4) {
            const uint32_t a = rgba[i + 3];
            // The division rounds down, and the decoders must match it exactly: 200 at alpha 128
            // becomes 25600 / 255 = 100.
            pixels.push_back(a << 24 | rgba[i] * a / 255 << 16 | rgba[i + 1] * a / 255 << 8 | rgba[i + 2] * a / 255);
        }
        return pixels;
    }

    // Joins the frames as stored, each in its own size and not drawn onto the canvas. Composed is
    // the counterpart that gives full canvases.
    static Pixels Decoded(ByteSpan gif)
    {
        Pixels pixels;
        for (const CGifFrame& frame : LoadGif(gif).frames) {
            for (const uint8_t index : frame.pixels)
                pixels.push_back(index == frame.transparent ? 0 : frame.palette[index]);
        }
        return pixels;
    }

    static Pixels Composed(ByteSpan gif)
    {
        Pixels pixels;
        for (const Pixels& frame : ComposeGifFrames(LoadGif(gif)))
            pixels.insert(pixels.end(), frame.begin(), frame.end());
        return pixels;
    }

    ProgramFolder folder;
};

const std::string kDisc = "-size 21x17 xc:none +antialias -fill orange -draw 'circle 10,8 10,2' ";
const std::string kPlasma = "-seed 1 -size 33x29 plasma:fractal ";

TEST_F(Pictures, GifFramesAreThoseThatImageMagickSees)
{
    std::vector<std::string> recipes = {
        kPlasma + "gif87:",
        kPlasma + "-colors 2 ",
        kPlasma + "-interlace GIF ",
        kDisc,
        "-size 300x300 xc:teal ",
        "-seed 2 -size 160x160 xc: +noise Random -colors 256 ", // Fills and clears the table many times.
        kPlasma + "-seed 7 -size 9x5 -page +3+4 plasma:red-blue " + kDisc + "-set comment skipped -loop 0 ",
    };
    // Interlaced rows come in four passes starting at rows 0, 4, 2 and 1, so heights below 5 leave
    // at least one pass empty.
    for (const char* height : {"1", "2", "3", "4", "5", "9"})
        recipes.push_back(kPlasma + "-crop 7x" + height + "+0+0 +repage -interlace GIF ");

    for (const std::string& recipe : recipes) {
        Convert(recipe + "made.gif");
        const Pixels expected = Reference("made.gif");
        // Without this, a failed conversion and a failed decoding would both be empty and count as
        // equal.
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(Decoded(folder.Read("made.gif")) == expected) << recipe;
    }
}

TEST_F(Pictures, GifThatGoesOnWithAFullTableIsDecoded)
{
    // Single pixels define every entry, as pairs; then the last entry and the first are used, without a clear code.
    GifBuilder::Frame frame{.width = 100, .height = 50};
    std::minstd_rand random;
    // The first code defines nothing and each later one a pair, so entries 6 to 4095 are filled
    // after 4091 codes; the rest meet a full table. The two codes added below stand for two pixels
    // each: 4996 + 4 = 100 * 50.
    while (frame.codes.size() < 4996)
        frame.codes.push_back(random() % 4);
    frame.codes.insert(frame.codes.end(), {4095, 6});
    const Bytes gif = GifBuilder(100, 50).Add(frame).File();

    folder.Write("full.gif", gif);
    EXPECT_TRUE(Decoded(gif) == Reference("full.gif"));
}

TEST_F(Pictures, AnimationsAreComposedAsImageMagickDoes)
{
    Convert(kDisc + "'(' +clone -fill blue -draw 'point 10,8' ')' '(' +clone -fill red -draw 'line 0,0 4,0' ')' "
                    "-layers optimize optimized.gif");
    EXPECT_TRUE(Composed(folder.Read("optimized.gif")) == Reference("optimized.gif -coalesce"));

    folder.Link("Smilies");
    int animated = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "Smilies/RYV PDA smilies")) {
        const Bytes gif = folder.Read(entry.path());
        // Single pictures have nothing to compose. The count of the others is checked at the end,
        // so that the loop cannot pass by finding none.
        if (LoadGif(gif).frames.size() > 1) {
            ++animated;
            EXPECT_TRUE(Composed(gif) == Reference("'" + entry.path().string() + "' -coalesce")) << entry;
        }
    }
    EXPECT_GT(animated, 0);
}

TEST_F(Pictures, DisposalChoosesWhatTheNextFrameIsDrawnOn)
{
    // Red is drawn at 0, green at 1 and blue at 2. After the green frame, 0 and 1 leave the canvas
    // as it is, 2 and 7 empty all of it, red included, and 3 takes back only the green.
    const struct {
        int disposal; // Of the green frame.
        Pixels last;
    } cases[] = {{0, {kRed, kGreen, kBlue}},
                 {1, {kRed, kGreen, kBlue}},
                 {2, {0, 0, kBlue}},
                 {3, {kRed, 0, kBlue}},
                 {7, {0, 0, kBlue}}};
    for (const auto& [disposal, last] : cases) {
        GifBuilder gif(3, 1);
        gif.Add({.left = 0, .codes = {0}}).Control(7, disposal, 3).Add({.left = 1, .codes = {1}});
        const CGifImage image = LoadGif(gif.Add({.left = 2, .codes = {2}}).File());
        ASSERT_EQ(image.frames.size(), 3u);
        EXPECT_EQ(ComposeGifFrames(image).back(), last) << disposal;

        // A control block belongs to one frame.
        EXPECT_EQ(image.frames[1].delay, 70);
        EXPECT_EQ(image.frames[2].delay, 0);
        EXPECT_EQ(image.frames[2].transparent, -1);
    }
}

TEST_F(Pictures, BadGifFramesAreBoundedOrDroppedAndTheOthersStay)
{
    // With minCodeSize 2 the first free code is 6, so 7 after a single code is undefined, and 6
    // cannot come first. The codes 2, 6, 7 unpack to 1 + 2 + 3 pixels, of which two fit. A dropped
    // frame shows nothing, whereas one wholly outside still counts and gives an empty canvas.
    const struct {
        const char* what;
        GifBuilder::Frame frame;
        Pixels shown;
    } cases[] = {
        {"undefined code", {.width = 2, .codes = {0, 7}}, {}},
        {"table code first", {.width = 2, .codes = {6}}, {}},
        {"code size", {.codes = {0}, .minCodeSize = 12}, {}},
        {"huge", {.width = 65535, .height = 65535, .codes = {0}}, {}},
        {"empty", {.width = 0, .codes = {0}}, {}},
        {"index beyond the palette", {.codes = {200}, .minCodeSize = 8}, {kBlack, 0}},
        {"more pixels than fit", {.width = 2, .codes = {2, 6, 7}}, {kBlue, kBlue}},
        {"partly outside", {.left = 1, .width = 2, .height = 2, .codes = {2, 0, 0, 0}}, {0, kBlue}},
        {"wholly outside", {.left = 60000, .codes = {2}}, {0, 0}},
    };
    for (auto [what, frame, shown] : cases) {
        // A good frame that covers the canvas follows each bad one, so its two pixels must always
        // come last.
        shown.insert(shown.end(), {kGreen, kRed});
        EXPECT_EQ(Composed(GifBuilder(2, 1).Add(frame).Add({.width = 2, .codes = {1, 0}}).File()), shown) << what;
    }
}

TEST_F(Pictures, GifCannotAskForUnboundedMemory)
{
    EXPECT_TRUE(LoadGif(GifBuilder(65535, 65535).Add({.codes = {0}}).File()).frames.empty());

    GifBuilder manyFrames(kMaxGifSide, kMaxGifSide);
    // Tiny frames, but each costs a full canvas once composed, so the limit counts canvases and
    // the surplus frames are dropped.
    for (int i = 0; i < 500; ++i)
        manyFrames.Add({.codes = {0}});
    EXPECT_EQ(LoadGif(manyFrames.File()).frames.size(), kMaxGifPixels / kMaxGifSide / kMaxGifSide);
}

TEST_F(Pictures, EveryKindOfPngComesOutPremultiplied)
{
    // Alpha rises from left to right, so that premultiplying is tried at many levels.
    const std::string fading = kPlasma + "-depth 8 -alpha set -channel A -fx i/w +channel -depth 8 ";
    const std::string recipes[] = {
        kPlasma + "png24:",
        fading + "png32:",
        fading + "-interlace PNG png32:",
        fading + "-define png:bit-depth=16 png64:",
        kDisc + "png8:",
        kPlasma + "-colors 4 png8:",
        kDisc + "-define png:color-type=2 -define png:bit-depth=8 ",
        "-size 9x9 gradient: -depth 8 -define png:color-type=0 ",
        "-size 9x9 gradient: -depth 8 -alpha copy -define png:color-type=4 ",
        "-size 9x9 pattern:gray50 -depth 1 ",
    };
    for (const std::string& recipe : recipes) {
        Convert(recipe + "made.png");
        const std::optional<PngImage> image = DecodePng(folder.Read("made.png"));
        ASSERT_TRUE(image) << recipe;
        EXPECT_TRUE(image->pixels == Reference("made.png")) << recipe;
    }
}

TEST_F(Pictures, FilesThatAreCutOrDamagedShowNothing)
{
    // -strip keeps text chunks out of the PNG, so that positions counted from its end fall in the
    // picture's data.
    Convert(kDisc + "-write made.gif -strip made.png");
    Bytes gif = folder.Read("made.gif");
    Bytes png = folder.Read("made.png");

    // Not counting what follows the last pixel.
    for (size_t size = 0; size < gif.size() - 4; ++size)
        EXPECT_EQ(LoadGif(ByteSpan(gif).first(size)).width, 0) << size;
    for (size_t size = 0; size < png.size() - 20; ++size)
        EXPECT_FALSE(DecodePng(ByteSpan(png).first(size))) << size;

    // Spoils the signature of the GIF, and then one byte ahead of the PNG's closing chunk.
    gif[2] = 'X';
    png[png.size() - 30] ^= 0xFF;
    EXPECT_TRUE(LoadGif(gif).frames.empty());
    EXPECT_FALSE(DecodePng(png));
}

} // namespace
