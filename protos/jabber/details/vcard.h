#pragma once

#include "protos/jabber/details/details.h"
#include "protos/jabber/xml/xml_element.h"

namespace jabber {

Details ReadVCard(const XmlNode& vCard);

// A vCard is published as a whole, so whatever the details cannot express (the photo, a second telephone) is carried
// over from `previous`, the one that the server has.
XmlElement WriteVCard(const Details& details, const XmlNode& previous);

} // namespace jabber
