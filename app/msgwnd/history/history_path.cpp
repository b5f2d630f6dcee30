#include "app/msgwnd/history/history_file.h"

#include "app/msgwnd/history/history_format.h"
#include "common/file.h"
#include "common/md5.h"

namespace {

constexpr size_t kLongestFileName = 255;
constexpr std::string_view kExtension = ".rhf";

void AppendHex(std::string& text, uint8_t byte)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
}

bool NeedsEscape(char16_t c)
{
    return c == u'/' || c == u'\\' || c == u'%' || c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// A peer chooses its own name, which must not be able to lead out of the folder.
CRyvString Escape(const CRyvString& name)
{
    CRyvString escaped;
    for (const char16_t c : name) {
        if (!NeedsEscape(c)) {
            escaped += c;
            continue;
        }
        std::string code;
        for (const char byte : CRyvString(&c, 1).ToUtf8())
            AppendHex(code += '%', byte);
        escaped += CRyvString::FromUtf8(code);
    }
    return escaped;
}

// The end of a name that is too long gives way to a digest of all of it. No escaped name holds "%%".
CRyvString Shorten(const CRyvString& name)
{
    const size_t room = kLongestFileName - kExtension.size();
    const std::string bytes = name.ToUtf8();
    if (bytes.size() <= room)
        return name;

    std::string digest = "%%";
    for (const uint8_t byte : CMD5::Hash(bytes))
        AppendHex(digest, byte);
    return CRyvString::FromUtf8(rhf::Utf8Prefix(name, room - digest.size()) + digest);
}

} // namespace

CRyvString CHistoryFile::GetPath(const HistoryContact& contact)
{
    const CRyvString folder = GetAppDir() + u"History/";
    platform::MakeFolder(folder);
    const CRyvString name = contact.kindName + u'_' + contact.accountName + u'_' + contact.contactName;
    return folder + Shorten(Escape(name)) + CRyvString::FromUtf8(kExtension);
}
