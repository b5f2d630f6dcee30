/*
 * Loads a pack on a thread of its own: each line of codes in the definition file is joined with a
 * GIF from the same folder, which is decoded into bitmaps. The loader fills m_smilies while
 * m_loading hides the list, then clears the flag and tells the sink. The getters all go through
 * GetAll and so see either nothing or the finished list.
 */
#include "app/ui/smiley_pack.h"

#include "app/services/program_files.h"
#include "app/ui/gif/gif_image.h"
#include "app/ui/packs.h"

#include <algorithm>
#include <utility>

namespace {

using Codes = CRyvArray<CRyvString>;

// A line of codes for each smiley, separated by commas. Spaces belong to the codes; a line without any does not count.
std::vector<Codes> ParseDefinitions(std::string_view text)
{
    std::vector<Codes> lines;
    Codes codes;
    std::string code;
    // The text ends at the first NUL, and the added line break closes a last line that has none.
    // Thus "a,,b", an empty line and "c" give two entries, {a, b} and {c}; the empty line uses up
    // no picture.
    for (const char c : std::string(text.substr(0, text.find('\0'))) + '\n') {
        if (c == '\r')
            continue;
        if (c != ',' && c != '\n') {
            code += c;
            continue;
        }
        if (!code.empty())
            codes.Add(DecodePackText(std::exchange(code, {})));
        if (c == '\n' && !codes.IsEmpty())
            lines.push_back(std::exchange(codes, {}));
    }
    return lines;
}

std::vector<SmileyFrame> BuildSmileyFrames(const CGifImage& image)
{
    std::vector<SmileyFrame> frames;
    for (const std::vector<uint32_t>& pixels : ComposeGifFrames(image)) {
        // One frame is added per round, so the number built so far is the index of the current
        // one.
        const std::chrono::milliseconds delay{image.frames[frames.size()].delay};
        frames.push_back({Bitmap({image.width, image.height}, pixels), delay});
    }
    return frames;
}

} // namespace

CSmiley::CSmiley(CRyvString gifPath, CRyvArray<CRyvString> textCodes)
    : path(std::move(gifPath)), codes(std::move(textCodes))
{
    // This reads the member, since gifPath has been moved from.
    const CGifImage image = LoadGif(AsBytes(ReadWholeFile(path)));
    frames = BuildSmileyFrames(image);
    width = image.width;
    height = image.height;
}

CSmileyPack::CSmileyPack(const CRyvString& packName, ISmiliesLoadedSink* sink) : m_loading(true)
{
    m_loader = std::make_unique<CRyvThread>(
        u"Smilies", [this, folder = SmileyPackFolder(packName), sink] { LoadSmileyPack(folder, sink); });
    // The loader starts only now, when m_loader is set. The sink has to stay alive until the
    // thread ends.
    m_loader->Resume();
}

CSmileyPack::~CSmileyPack()
{
    // The loader looks at this flag between smilies, so a picture being decoded is finished first.
    // The wait also covers a running OnSmiliesLoaded, which therefore must not wait for this
    // thread.
    m_stop = true;
    if (m_loader)
        m_loader->WaitTermination();
}

const CSmileyPack::List& CSmileyPack::GetAll() const
{
    static const List kNone;
    return m_loading ? kNone : m_smilies;
}

std::shared_ptr<const CSmiley> CSmileyPack::GetSmiley(int index) const
{
    // The list is fetched once, so that loading which ends meanwhile cannot change it between the
    // test and the access.
    const List& smilies = GetAll();
    if (smilies.empty())
        return std::make_shared<CSmiley>();
    // Of five smilies, index 9 gives number 4, and so does -1, which turns into a huge unsigned
    // value.
    return smilies[std::min(static_cast<size_t>(index), smilies.size() - 1)];
}

CRyvString CSmileyPack::GetCode(int smiley, int code) const
{
    const std::shared_ptr<const CSmiley> found = GetSmiley(smiley);
    return found->codes.IsEmpty() ? CRyvString() : found->codes[code];
}

SIZE CSmileyPack::GetSize(int smiley) const
{
    const std::shared_ptr<const CSmiley> found = GetSmiley(smiley);
    return {found->width, found->height};
}

// Lines and pictures are paired in order, for as long as there are both.
void CSmileyPack::LoadSmileyPack(const CRyvString& folder, ISmiliesLoadedSink* sink)
{
    const std::string definitions = ReadWholeFile(folder + GetSmileyDefineFileName());
    const CRyvArray<CRyvString> pictures = ScanFiles(folder, u"*.gif");

    auto picture = pictures.begin();
    for (Codes& codes : ParseDefinitions(definitions)) {
        if (m_stop || picture == pictures.end())
            break;
        m_smilies.push_back(std::make_shared<CSmiley>(folder + *picture++, std::move(codes)));
    }

    // This publishes the list, so it comes after the last addition and before the sink, which may
    // read the pack at once.
    m_loading = false;
    if (sink && !m_stop && !definitions.empty() && !pictures.IsEmpty())
        sink->OnSmiliesLoaded();
}
