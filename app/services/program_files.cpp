#include "app/services/program_files.h"

#include "common/bytes.h"
#include "common/file.h"

#include <algorithm>

namespace {

CRyvArray<CRyvString> SortedEntries(const CRyvString& folder, unsigned entries)
{
    CRyvArray<CRyvString> names = CRyvFileSystem::GetDirectoryFiles(folder, entries);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

CRyvArray<CRyvString> ScanSubfolders(const CRyvString& folder)
{
    return SortedEntries(folder, CRyvFileSystem::kFolders);
}

CRyvArray<CRyvString> ScanFiles(const CRyvString& folder, std::u16string_view mask)
{
    CRyvArray<CRyvString> names = SortedEntries(folder, CRyvFileSystem::kFolders | CRyvFileSystem::kFiles);
    names.RemoveIf([mask](const CRyvString& name) { return !platform::MatchesMask(name, mask); });
    return names;
}

bool FileExists(const CRyvString& path)
{
    return platform::PathExists(path);
}

std::string ReadWholeFile(const CRyvString& path)
{
    const std::optional<Bytes> bytes = platform::ReadFile(path);
    return bytes ? std::string(AsChars(*bytes)) : std::string();
}

CRyvString DecodePackText(std::string_view bytes)
{
    CRyvString text = CRyvString::FromUtf8(bytes);
    return text.ToUtf8() == bytes ? text : CRyvString(bytes, CodePage::Ansi);
}
