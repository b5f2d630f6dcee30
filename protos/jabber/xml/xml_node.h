#pragma once

#include "common/string.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jabber {

struct XmlAttribute {
    std::string name;
    std::string value;
};

// An element that was received. Most of what arrives is never looked at, so it stays in UTF-8 until it is asked for.
// Names are taken as they stand, prefix included, and compared exactly.
struct XmlNode {
    std::string name;
    std::string escapedText;
    std::vector<XmlAttribute> attributes;
    std::vector<XmlNode> children;

    bool HasText() const { return !escapedText.empty(); }
    CRyvString Text() const;

    std::optional<std::string_view> Attribute(std::string_view attributeName) const;
    // Empty when the attribute is missing.
    CRyvString AttributeText(std::string_view attributeName) const;
    bool IsIn(std::string_view xmlns) const { return Attribute("xmlns") == xmlns; }

    // The first child of that name, or null.
    const XmlNode* Child(std::string_view childName) const;
    const XmlNode* Child(std::string_view childName, std::string_view xmlns) const;
    const XmlNode* Child(std::string_view childName, std::string_view attributeName, std::string_view value) const;
    // Empty when the child is missing.
    CRyvString ChildText(std::string_view childName) const;
};

} // namespace jabber
