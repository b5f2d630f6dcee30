#pragma once

#include "common/array.h"
#include "common/string.h"

#include <string>
#include <string_view>

// The fixed names under the program folder, and reading what lies there. Any thread may call these; failures are quiet.

// clang-format off
constexpr std::u16string_view GetPathSeparator() { return u"/"; }
constexpr std::u16string_view GetSkinsFolderName() { return u"Skins/"; }
constexpr std::u16string_view GetColorsFileName() { return u"_colors.ini"; }
constexpr std::u16string_view GetSmiliesFolderName() { return u"Smilies/"; }
constexpr std::u16string_view GetSmileyDefineFileName() { return u"_define.ini"; }
constexpr std::u16string_view GetAlertsFolderName() { return u"Alerts/"; }
constexpr std::u16string_view GetAlertsFileName() { return u"_alerts.ini"; }
constexpr std::u16string_view GetLangsFolderName() { return u"Langs/"; }
constexpr std::u16string_view GetLangFilePrefix() { return u"Ryv_"; }
constexpr std::u16string_view GetProtosFolderName() { return u"Protos/"; }
// clang-format on

// Names without their path, in ordinal order. A mask takes files and folders alike.
CRyvArray<CRyvString> ScanSubfolders(const CRyvString& folder);
CRyvArray<CRyvString> ScanFiles(const CRyvString& folder, std::u16string_view mask);

// A folder counts too.
bool FileExists(const CRyvString& path);

// Empty when the file cannot be read completely.
std::string ReadWholeFile(const CRyvString& path);

// Packs do not declare their encoding: what is not UTF-8 is read in the system's code page.
CRyvString DecodePackText(std::string_view bytes);
