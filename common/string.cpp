#include "common/string.h"

#include "common/base64.h"
#include "common/bytes.h"
#include "platform/unicode.h"

#include <algorithm>

CRyvString::CRyvString(ByteSpan bytes, CodePage codePage) : CRyvString(AsChars(bytes), codePage) {}

CRyvString CRyvString::FromNumber(int64_t value)
{
    return FromUtf8(std::to_string(value));
}

CRyvString CRyvString::Substring(int index, int count) const
{
    if (index < 0 || index > GetLength() || count < 0)
        return {};
    return View().substr(index, count);
}

CRyvString CRyvString::Left(int count) const
{
    return Substring(0, platform::SplitsPair(m_text, count) ? count - 1 : count);
}

int CRyvString::Find(int start, std::u16string_view pattern) const
{
    const size_t found = m_text.find(pattern, std::max(start, 0));
    return found == m_text.npos ? -1 : static_cast<int>(found);
}

void CRyvString::Remove(std::u16string_view pattern)
{
    Replace(pattern, {});
}

void CRyvString::Replace(std::u16string_view pattern, std::u16string_view replacement)
{
    if (pattern.empty())
        return;
    std::u16string result;
    size_t from = 0;
    for (size_t found; (found = m_text.find(pattern, from)) != m_text.npos; from = found + pattern.size())
        result.append(m_text, from, found - from).append(replacement);
    if (from > 0)
        m_text = std::move(result.append(m_text, from));
}

void CRyvString::ToLower()
{
    m_text = platform::ToLower(m_text);
}

CRyvString CRyvString::Lowered() const
{
    return platform::ToLower(m_text);
}

uint32_t CRyvString::Uint() const
{
    auto next = std::find_if_not(begin(), end(), platform::IsSpace);
    const bool negative = next != end() && *next == u'-';
    if (next != end() && (negative || *next == u'+'))
        ++next;
    uint64_t value = 0;
    for (; next != end() && *next >= u'0' && *next <= u'9'; ++next)
        value = std::min<uint64_t>(value * 10 + (*next - u'0'), UINT32_MAX);
    return static_cast<uint32_t>(negative ? -value : value);
}

CRyvString CRyvString::GetBase64EncodedString() const
{
    return GetBase64EncodedString(Bytes(begin(), end()));
}

CRyvString CRyvString::GetBase64EncodedString(ByteSpan bytes)
{
    return FromUtf8(EncodeBase64(bytes));
}

CRyvString CRyvString::GetBase64DecodedString() const
{
    return {DecodeBase64(ToUtf8()).value_or(Bytes()), CodePage::Ansi};
}
