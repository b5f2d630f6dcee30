#include "protos/tuk/directory/list_files.h"

#include "common/file.h"
#include "protos/tuk/plugin.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>

namespace tuk {
namespace {

// In the order of CodeList.
constexpr std::u16string_view kFiles[] = {u"countries.txt", u"occupations.txt", u"languages.txt", u"interests.txt",
                                          u"groups.txt",    u"pastbg.txt",      u"Gender.txt",    u"MaritalStatus.txt"};

// A line that does not end within so many characters is cut there.
constexpr size_t kLineWindow = 255;
constexpr std::u16string_view kLineEnd = u"\r\n";

std::mutex g_listsLock;
std::array<IdTextMap, std::size(kFiles)> g_lists;

void TopUp(std::u16string& window, CRyvFile& file)
{
    std::array<uint8_t, 2 * kLineWindow> block;
    const size_t size = file.Read(std::span(block).first(2 * (kLineWindow - window.size())));
    ByteReader in(ByteSpan(block).first(size));
    while (in.Remaining() >= 2)
        window += static_cast<char16_t>(in.U16LE());
}

void AddLine(std::u16string_view line, IdTextMap& map)
{
    const size_t semicolon = std::min(line.find(u';'), line.size());
    const std::string number = CRyvString(line.substr(0, semicolon)).ToUtf8();
    CRyvString text(line.substr(semicolon));
    text.Remove(u";");
    map.Insert(static_cast<int32_t>(std::strtol(number.c_str(), nullptr, 10)), std::move(text));
}

} // namespace

void LoadListFile(const CRyvString& path, IdTextMap& map)
{
    CRyvFile file(path, CRyvFile::Mode::Read);
    if (!map.IsEmpty() || !file.Open())
        return;

    std::u16string window;
    for (TopUp(window, file); !window.empty(); TopUp(window, file)) {
        const size_t length = std::min(window.find(kLineEnd), window.size());
        AddLine(std::u16string_view(window).substr(0, length), map);
        window.erase(0, length + kLineEnd.size());
    }
}

void LoadListFiles()
{
    const std::scoped_lock held(g_listsLock);
    for (size_t list = 0; list < g_lists.size(); ++list)
        LoadListFile(GetAppDir() + u"Protos/" + kProtocolName + u'/' + kFiles[list], g_lists[list]);
}

CRyvString ListText(CodeList list, int32_t code)
{
    const std::scoped_lock held(g_listsLock);
    const CRyvString* text = g_lists[static_cast<size_t>(list)].Find(code);
    return text ? *text : CRyvString();
}

void FillListCombo(const ComboBox& combo, CodeList list)
{
    combo.Clear();
    combo.Add({});
    const std::scoped_lock held(g_listsLock);
    for (const auto& [code, text] : g_lists[static_cast<size_t>(list)])
        combo.Add(text, static_cast<uint32_t>(code));
}

} // namespace tuk
