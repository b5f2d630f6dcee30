/*
 * Wraps XML in a binary plug-in header and unwraps it again. Query and Answer compose the text and
 * pass it to ScriptData, which puts the header and two lengths in front. In the other direction
 * ReadXml checks the header and decodes the XML, and FindTexts cuts the title and text out of it.
 * The inner XML is escaped inside the outer tags, so the searches look for escaped tags too.
 */
#include "protos/tuk/wire/xtraz.h"

#include "protos/tuk/wire/fields.h"

#include <algorithm>

namespace tuk::xtraz {
namespace {

constexpr uint8_t kNotifyFunction = 8;
constexpr auto kScriptPlugin = GuidFromHex("3B60B3EFD82A6C45A4E09C5A5E67E865");
// In these plug-ins' headers no function follows the GUID.
constexpr CapabilityGuid kOtherPlugins[] = {GuidFromHex("BE6B73050FC2104FA6DE4DB1E3564B0E"),
                                            GuidFromHex("811A18BC0E6C1847A5916F18DCC76F1A")};

// The header's length, its plug-in, its function and the length of its title.
constexpr size_t kSignatureSize = 24;

Bytes ScriptHeader()
{
    constexpr std::string_view kTitle = "Script Plug-in: Remote Notification Arrive";

    ByteWriter header;
    header.Bytes(kScriptPlugin).U16LE(kNotifyFunction).U32LE(kTitle.size()).Bytes(kTitle).U32(0x100).Zeros(11);
    // The length in front does not count its own two bytes: 16 + 2 + 4 + 42 + 4 + 11 gives 79.
    // ReadXml uses it to find the end of the header.
    return ByteWriter().U16LE(header.Size()).Bytes(header.Data()).Take();
}

Bytes ScriptData(const CRyvString& xml)
{
    const std::string bytes = xml.ToUtf8();
    // The first length also covers the second, hence the 4: XML of 100 bytes is preceded by 104
    // and then 100. Both count UTF-8 bytes and not characters, so the text is converted first.
    return ByteWriter().Bytes(ScriptHeader()).U32LE(bytes.size() + 4).U32LE(bytes.size()).Bytes(bytes).Take();
}

// Takes the first opening and the first closing behind it. If either is missing the result is
// empty, the same as for an empty element.
CRyvString Between(const CRyvString& text, std::u16string_view opening, std::u16string_view closing)
{
    const int found = text.Find(0, opening);
    if (found < 0)
        return {};
    const int start = found + static_cast<int>(opening.size());
    const int end = text.Find(start, closing);
    return end < 0 ? CRyvString() : text.Substring(start, end - start);
}

} // namespace

Bytes Query(int xStatus, const CRyvString& ownName)
{
    CRyvString xml = u"<N><QUERY>&lt;Q&gt;&lt;PluginID&gt;srvMng&lt;/PluginID&gt;&lt;/Q&gt;</QUERY>"
                     u"<NOTIFY>&lt;srv&gt;&lt;id&gt;cAwaySrv&lt;/id&gt;&lt;req&gt;&lt;id&gt;AwayStat&lt;/id&gt;";
    xml += CRyvString(u"&lt;trans&gt;") + CRyvString(xStatus) + u"&lt;/trans&gt;";
    xml += CRyvString(u"&lt;senderId&gt;") + ownName + u"&lt;/senderId&gt;";
    xml += u"&lt;/req&gt;&lt;/srv&gt;</NOTIFY></N>\r\n";
    return ScriptData(xml);
}

// Clients cut the title and text out by their tags and do not unescape them, so they go in as they are.
Bytes Answer(int xStatus, const CRyvString& ownName, const XStatusTexts& texts)
{
    CRyvString xml = u"<NR><RES>&lt;ret event='OnRemoteNotification'&gt;&lt;srv&gt;&lt;id&gt;cAwaySrv&lt;/id&gt;"
                     u"&lt;val srv_id='cAwaySrv'&gt;&lt;Root&gt;"
                     u"&lt;CASXtraSetAwayMessage&gt;&lt;/CASXtraSetAwayMessage&gt;";
    xml += CRyvString(u"&lt;uin&gt;") + ownName + u"&lt;/uin&gt;";
    xml += CRyvString(u"&lt;index&gt;") + CRyvString(xStatus) + u"&lt;/index&gt;";
    xml += CRyvString(u"&lt;title&gt;") + texts.title + u"&lt;/title&gt;";
    xml += CRyvString(u"&lt;desc&gt;") + texts.text + u"&lt;/desc&gt;";
    xml += u"&lt;/Root&gt;\r\n&lt;/val&gt;&lt;/srv&gt;&lt;srv&gt;&lt;id&gt;cRandomizerSrv&lt;/id&gt;"
           u"&lt;val srv_id='cRandomizerSrv'&gt;undefined&lt;/val&gt;&lt;/srv&gt;&lt;/ret&gt;</RES></NR>\r\n";
    return ScriptData(xml);
}

bool BeginsWithScriptHeader(ByteSpan pluginData)
{
    // The 24 bytes are 2 + 16 + 2 + 4, so the title's length is compared but not its text. Data
    // shorter than that does not match.
    return AsChars(pluginData).starts_with(AsChars(ScriptHeader()).substr(0, kSignatureSize));
}

std::optional<CRyvString> ReadXml(ByteReader in)
{
    // The header is read through a reader of its own, so `in` already stands behind it, however
    // much of the header is looked at.
    ByteReader header(in.Bytes(in.U16LE()));
    const ByteSpan plugin = header.Bytes(sizeof(CapabilityGuid));
    const auto isPlugin = [&](const CapabilityGuid& guid) { return std::ranges::equal(plugin, guid); };
    // The GUID is compared first because in the other plug-ins' headers the next byte is no
    // function. U8 reads the low byte of what ScriptHeader writes as a 16-bit 8.
    if (std::ranges::any_of(kOtherPlugins, isPlugin) || header.U8() != kNotifyFunction)
        return std::nullopt;
    in.Skip(4); // the length of the rest
    return DecodeText(in.Bytes(in.U32LE()), CodePage::Utf8);
}

XStatusTexts FindTexts(const CRyvString& xml)
{
    // For `&lt;title&gt;Busy&lt;/title&gt;` the opening ends just before Busy and the closing
    // begins just behind it, which leaves "Busy".
    return {Between(xml, u"title&gt;", u"&lt;/title"), Between(xml, u"desc&gt;", u"&lt;/desc")};
}

} // namespace tuk::xtraz
