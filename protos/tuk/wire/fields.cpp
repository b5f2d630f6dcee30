#include "protos/tuk/wire/fields.h"

#include "platform/cp1251.h"
#include "platform/unicode.h"

#include <algorithm>

namespace tuk {
namespace {

bool IsDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

// The bytes of a text as MetaText writes it.
std::string Written(std::u16string_view text)
{
    if (platform::Cp1251Holds(text)) {
        std::string bytes = platform::Encode(text, CodePage::Cp1251);
        if (DecodeStoredText(AsBytes(bytes)) == text)
            return bytes;
    }
    return platform::Encode(text, CodePage::Utf8);
}

} // namespace

CRyvString NormalName(const CRyvString& screenName)
{
    CRyvString normal = screenName.Lowered();
    normal.Remove(u" ");
    return normal;
}

bool IsNonNumericScreenName(const CRyvString& screenName)
{
    return !IsDigit(screenName.At(0));
}

uint32_t ScreenNameNumber(const CRyvString& screenName)
{
    const CRyvString normal = NormalName(screenName);
    return std::ranges::all_of(normal, IsDigit) ? normal.Uint() : 0;
}

CRyvString DecodeText(ByteSpan bytes, CodePage codePage)
{
    return {ByteSpan(bytes.begin(), std::ranges::find(bytes, 0)), codePage};
}

CRyvString DecodeUcs2(ByteSpan bytes)
{
    CRyvString text;
    ByteReader in(bytes);
    while (const char16_t unit = in.U16())
        text += unit;
    return text;
}

CRyvString ReadName(ByteReader& in)
{
    return DecodeText(in.Bytes(in.U8()), CodePage::Utf8);
}

void WriteName(ByteWriter& out, const CRyvString& name, CodePage codePage)
{
    const std::string bytes = name.GetBuffer(codePage).substr(0, UINT8_MAX);
    out.U8(bytes.size()).Bytes(bytes);
}

CRyvString ReadLongText(ByteReader& in)
{
    return DecodeText(in.Bytes(in.U16()), CodePage::Utf8);
}

void WriteLongText(ByteWriter& out, const CRyvString& text)
{
    const std::string bytes = text.ToUtf8().substr(0, UINT16_MAX);
    out.U16(bytes.size()).Bytes(bytes);
}

CRyvString DecodeStoredText(ByteSpan bytes)
{
    const std::string_view text = AsChars(ByteSpan(bytes.begin(), std::ranges::find(bytes, 0)));
    const bool beyondAscii = std::ranges::any_of(text, [](char byte) { return static_cast<uint8_t>(byte) > 0x7F; });
    return {text, beyondAscii && platform::IsUtf8(text) ? CodePage::Utf8 : CodePage::Cp1251};
}

Bytes ReadMetaBytes(ByteReader& in)
{
    const ByteSpan counted = in.Bytes(in.U16LE());
    return {counted.begin(), std::ranges::find(counted, 0)};
}

CRyvString ReadMetaText(ByteReader& in)
{
    return DecodeStoredText(ReadMetaBytes(in));
}

Bytes CountedMetaText(ByteSpan bytes)
{
    return ByteWriter().U16LE(bytes.size() + 1).Bytes(bytes).U8(0).Take();
}

Bytes MetaText(const CRyvString& text)
{
    return CountedMetaText(AsBytes(Written(text)));
}

CRyvString FitMetaText(const CRyvString& text, size_t longest)
{
    // No character takes fewer bytes than it has units.
    std::u16string_view fit = text.View().substr(0, longest);
    while (platform::SplitsPair(text, fit.size()) || Written(fit).size() > longest)
        fit.remove_suffix(1);
    return fit;
}

Bytes MetaText(const CRyvString& text, ByteSpan cameAs, size_t longest)
{
    if (cameAs.size() <= longest && DecodeStoredText(cameAs) == text)
        return CountedMetaText(cameAs);
    return MetaText(FitMetaText(text, longest));
}

std::optional<uint32_t> ZipNumber(std::u16string_view text)
{
    if (!std::ranges::all_of(text, IsDigit))
        return std::nullopt;
    uint64_t number = 0;
    for (const char16_t digit : text) {
        number = number * 10 + (digit - u'0');
        if (number > UINT32_MAX)
            return std::nullopt;
    }
    return static_cast<uint32_t>(number);
}

CTlvChain ParseTlvs(ByteSpan bytes)
{
    CTlvChain tlvs;
    tlvs.Parse(bytes);
    return tlvs;
}

CTlvChain ReadTlvs(ByteReader& in, size_t count)
{
    CTlvChain tlvs;
    for (; count > 0; --count) {
        const uint16_t type = in.U16();
        const ByteSpan value = in.Bytes(in.U16());
        if (!in.Ok())
            break;
        tlvs.Add(CTlv(type, value));
    }
    return tlvs;
}

ByteSpan TlvValue(const CTlvChain& tlvs, uint16_t type)
{
    const CTlv* tlv = tlvs.Find(type);
    return tlv ? tlv->Value() : ByteSpan();
}

} // namespace tuk
