#include "protos/jabber/xml/xml_node.h"

#include "protos/jabber/xml/xml_text.h"

#include <algorithm>

namespace jabber {

CRyvString XmlNode::Text() const
{
    return CRyvString::FromUtf8(XmlUnescape(escapedText));
}

std::optional<std::string_view> XmlNode::Attribute(std::string_view attributeName) const
{
    const auto found = std::ranges::find(attributes, attributeName, &XmlAttribute::name);
    if (found == attributes.end())
        return std::nullopt;
    return found->value;
}

CRyvString XmlNode::AttributeText(std::string_view attributeName) const
{
    return CRyvString::FromUtf8(Attribute(attributeName).value_or(""));
}

const XmlNode* XmlNode::Child(std::string_view childName) const
{
    const auto found = std::ranges::find(children, childName, &XmlNode::name);
    return found == children.end() ? nullptr : &*found;
}

const XmlNode* XmlNode::Child(std::string_view childName, std::string_view xmlns) const
{
    return Child(childName, "xmlns", xmlns);
}

const XmlNode* XmlNode::Child(std::string_view childName, std::string_view attributeName, std::string_view value) const
{
    const auto found = std::ranges::find_if(children, [&](const XmlNode& child) {
        return child.name == childName && child.Attribute(attributeName) == value;
    });
    return found == children.end() ? nullptr : &*found;
}

CRyvString XmlNode::ChildText(std::string_view childName) const
{
    const XmlNode* child = Child(childName);
    return child ? child->Text() : CRyvString();
}

} // namespace jabber
