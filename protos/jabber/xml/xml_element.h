#pragma once

#include "protos/jabber/xml/xml_node.h"

#include <list>

namespace jabber {

// An element that is to be sent. Texts and values are escaped as they are handed in; 8-bit ones are UTF-8.
class XmlElement {
public:
    explicit XmlElement(std::string_view name) : m_name(name) {}
    XmlElement(std::string_view name, std::string_view xmlns);
    // Writes a received element back as it came.
    explicit XmlElement(const XmlNode& node);

    // These return the element itself.
    XmlElement& AddAttribute(std::string_view name, std::string_view value);
    XmlElement& AddAttribute(std::string_view name, std::u16string_view value);
    XmlElement& SetText(std::string_view text);
    XmlElement& SetText(std::u16string_view text);

    // These return the new child, which stays where it is when more are added.
    XmlElement& AddChild(XmlElement child) { return m_children.emplace_back(std::move(child)); }
    XmlElement& AddChild(std::string_view name) { return m_children.emplace_back(name); }
    XmlElement& AddChild(std::string_view name, std::string_view xmlns) { return m_children.emplace_back(name, xmlns); }

    std::string Serialize() const;
    // The start tag alone, which is how a stream begins.
    std::string SerializeOpen() const;

private:
    void WriteTagOpening(std::string& out) const;
    void Write(std::string& out) const;

    std::string m_name;
    std::optional<std::string> m_text;
    std::vector<XmlAttribute> m_attributes;
    std::list<XmlElement> m_children;
};

} // namespace jabber
