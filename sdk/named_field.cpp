#include "sdk/named_field.h"

#include "platform/code_page.h"
#include "platform/log.h"

#include <algorithm>

namespace {

auto FindByName(auto& fields, std::u16string_view name)
{
    return std::ranges::find_if(fields, [name](const CNamedField& field) { return field.GetName() == name; });
}

} // namespace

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

std::optional<CNamedField::Record> CNamedField::Parse(ByteReader& in)
{
    const ByteSpan name = in.Bytes(in.U8());
    const ByteSpan value = in.Bytes(in.U32LE());
    if (!in.Ok())
        return std::nullopt;
    return Record{CRyvString::FromUtf8(name), value, platform::IsUtf8(AsChars(name))};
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
    bool whole = true;
    for (ByteReader in(bytes); !in.AtEnd();) {
        const std::optional<CNamedField::Record> record = CNamedField::Parse(in);
        if (!record)
            return false;
        if (record->nameIsUtf8)
            Add(CNamedField(record->name, record->value));
        else
            whole = false;
    }
    return whole;
}

Bytes CNamedFieldList::Serialize() const
{
    ByteWriter out;
    for (const CNamedField& field : m_fields)
        field.Write(out);
    return out.Take();
}

void CNamedFieldList::Set(std::u16string_view name, ByteSpan value)
{
    const auto found = FindByName(m_fields, name);
    if (found == m_fields.end())
        Add(CNamedField(name, value));
    else
        found->SetData(value);
}

std::optional<CNamedField> CNamedFieldList::Take(std::u16string_view name)
{
    const auto found = FindByName(m_fields, name);
    if (found == m_fields.end())
        return std::nullopt;
    CNamedField taken = std::move(*found);
    m_fields.RemoveAt(static_cast<int>(found - m_fields.begin()));
    return taken;
}

const CNamedField* CNamedFieldList::Find(std::u16string_view name) const
{
    const auto found = FindByName(m_fields, name);
    return found == m_fields.end() ? nullptr : &*found;
}
