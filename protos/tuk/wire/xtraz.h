#pragma once

// XTraz: how one client asks another for the title and text of its X-status, inside a relayed message.

#include "protos/tuk/wire/capabilities.h"

#include <optional>

namespace tuk::xtraz {

// What follows the empty text of a plug-in message.
Bytes Query(int xStatus, const CRyvString& ownName);
Bytes Answer(int xStatus, const CRyvString& ownName, const XStatusTexts& texts);

bool BeginsWithScriptHeader(ByteSpan pluginData);
// The XML behind a plug-in header; nothing when the header names another plug-in or function.
std::optional<CRyvString> ReadXml(ByteReader in);
// What is not found is empty.
XStatusTexts FindTexts(const CRyvString& xml);

} // namespace tuk::xtraz
