#include "protos/jabber/xml/xml_element.h"

#include "protos/jabber/xml/xml_text.h"

namespace jabber {

XmlElement::XmlElement(std::string_view name, std::string_view xmlns) : m_name(name)
{
    AddAttribute("xmlns", xmlns);
}

XmlElement::XmlElement(const XmlNode& node) : m_name(node.name)
{
    if (node.HasText())
        m_text = node.escapedText;
    for (const auto& [name, value] : node.attributes)
        AddAttribute(name, value);
    for (const XmlNode& child : node.children)
        m_children.emplace_back(child);
}

XmlElement& XmlElement::AddAttribute(std::string_view name, std::string_view value)
{
    m_attributes.push_back({std::string(name), XmlEscape(value)});
    return *this;
}

XmlElement& XmlElement::AddAttribute(std::string_view name, std::u16string_view value)
{
    return AddAttribute(name, CRyvString(value).ToUtf8());
}

XmlElement& XmlElement::SetText(std::string_view text)
{
    m_text = XmlEscape(text);
    return *this;
}

XmlElement& XmlElement::SetText(std::u16string_view text)
{
    return SetText(CRyvString(text).ToUtf8());
}

std::string XmlElement::Serialize() const
{
    std::string out;
    Write(out);
    return out;
}

std::string XmlElement::SerializeOpen() const
{
    std::string out;
    WriteTagOpening(out);
    return out + '>';
}

void XmlElement::WriteTagOpening(std::string& out) const
{
    out.append("<").append(m_name);
    for (const auto& [name, value] : m_attributes)
        out.append(" ").append(name).append("='").append(value).append("'");
}

void XmlElement::Write(std::string& out) const
{
    WriteTagOpening(out);
    if (!m_text && m_children.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    if (m_text)
        out += *m_text;
    for (const XmlElement& child : m_children)
        child.Write(out);
    out.append("</").append(m_name).append(">");
}

} // namespace jabber
