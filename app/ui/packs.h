#pragma once

#include "common/array.h"
#include "common/string.h"

// The alert packs, skins, smiley packs and languages that are installed in the program folder.

// The folder of a pack, ending with the separator.
CRyvString AlertPackFolder(const CRyvString& name);
CRyvString SkinFolder(const CRyvString& name);
CRyvString SmileyPackFolder(const CRyvString& name);

bool AlertPackExists(const CRyvString& name);
bool SkinExists(const CRyvString& name);
bool SmileyPackExists(const CRyvString& name);
bool IsLanguageFileName(const CRyvString& fileName);

// Sorted; the languages begin with the built-in one.
CRyvArray<CRyvString> ListAlertPacks();
CRyvArray<CRyvString> ListSkins();
CRyvArray<CRyvString> ListSmileyPacks();
CRyvArray<CRyvString> ListLanguages();

// The pack that ships with the program or, where that one is missing, the first one installed.
CRyvString DefaultAlertPack();
CRyvString DefaultSkin();
CRyvString DefaultSmileyPack();
CRyvString DefaultLanguage();
