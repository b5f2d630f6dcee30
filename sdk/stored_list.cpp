/*
 * Reads lists out of one settings value on demand. A list that fails to parse is reported through
 * the settings service and still returned to the caller.
 */
#include "sdk/stored_list.h"

namespace Services {

CNamedFieldList StoredList::Read() const
{
    const std::optional<Bytes> value = m_settings ? m_settings->GetData(m_section, m_key) : std::nullopt;
    return value ? Read(*value) : CNamedFieldList();
}

CNamedFieldList StoredList::Read(ByteSpan nested) const
{
    CNamedFieldList list;
    if (!list.Parse(nested))
        ReportDamage();
    return list;
}

void StoredList::ReportDamage() const
{
    if (m_settings)
        m_settings->ReportDamage(m_section, m_key);
}

} // namespace Services
