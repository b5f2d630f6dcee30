// Every language file is this source with another table. A table is written in UTF-8, one TEXT(English, translation)
// for each id; the library holds only the translations, in code page 1251.

#include "common/string.h"
#include "platform/cp1251.h"
#include "platform/library.h"

#include <array>

namespace {

#define TEXT(english, translation) translation,
constexpr std::u16string_view kSource[] = {
#include RYV_TEXT_TABLE
};
#undef TEXT

consteval size_t BytesNeeded()
{
    size_t size = 0;
    for (const std::u16string_view text : kSource)
        size += text.size() + 1;
    return size;
}

struct Table {
    std::array<char, BytesNeeded()> bytes{};
    std::array<uint32_t, std::size(kSource)> starts{};
};

// A character that the code page cannot hold does not compile.
consteval Table Convert()
{
    Table table;
    uint32_t end = 0;
    for (size_t id = 0; id < std::size(kSource); ++id, ++end) {
        table.starts[id] = end;
        for (const char16_t c : kSource[id])
            table.bytes[end++] = platform::ToCp1251(c).value();
    }
    return table;
}

constexpr Table kTable = Convert();

} // namespace

RYV_EXPORT bool MUI_GetString(int id, CRyvString& out)
{
    if (static_cast<unsigned>(id) >= kTable.starts.size())
        return false;
    out = CRyvString(&kTable.bytes[kTable.starts[id]], CodePage::Cp1251);
    return true;
}
