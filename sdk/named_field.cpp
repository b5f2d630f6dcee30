#include "sdk/named_field.h"

#include "platform/log.h"

#include <algorithm>

CNamedField CNamedField::Int8(CRyvString name, uint8_t value)
{
    return CNamedField(std::move(name), ByteWriter().U8(value).Data());
}

CNamedField CNamedField::Int16(CRyvString name, uint16_t value)
{
    return CNamedField(std::move(name), ByteWriter().U16LE(value).Data());
}

CNamedField CNamedField::Int32(CRyvString name, uint32_t value)
{
    return CNamedField(std::move(name), ByteWriter().U32LE(value).Data());
}

CNamedField CNamedField::String(CRyvString name, const CRyvString& value)
{
    return CNamedField(std::move(name), AsBytes(value.ToUtf8()));
}

bool CNamedField::Parse(ByteReader& in)
{
    const ByteSpan name = in.Bytes(in.U8());
    const ByteSpan value = in.Bytes(in.U32LE());
    if (in.Ok())
        *this = CNamedField(CRyvString::FromUtf8(name), value);
    return in.Ok();
}

bool CNamedField::Write(ByteWriter& out) const
{
    const std::string name = m_name.ToUtf8();
    if (name.size() > kLongestName) {
        platform::LogFailure("a setting is not stored", "its name is too long");
        return false;
    }
    out.U8(name.size()).Bytes(name).U32LE(m_value.size()).Bytes(m_value);
    return true;
}

bool CNamedFieldList::Parse(ByteSpan bytes)
{
    for (ByteReader in(bytes); !in.AtEnd();) {
        CNamedField field;
        if (!field.Parse(in)) {
            m_fields.Clear();
            return false;
        }
        Add(std::move(field));
    }
    return true;
}

Bytes CNamedFieldList::Serialize() const
{
    ByteWriter out;
    for (const CNamedField& field : m_fields)
        field.Write(out);
    return out.Take();
}

const CNamedField* CNamedFieldList::Find(std::u16string_view name) const
{
    const auto found = std::ranges::find_if(m_fields, [name](const CNamedField& f) { return f.GetName() == name; });
    return found == m_fields.end() ? nullptr : &*found;
}
