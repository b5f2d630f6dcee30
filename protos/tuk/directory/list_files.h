#pragma once

// The directory carries countries, languages and the like as numbers. The files beside the plug-in name them: UTF-16
// lines of a number, a semicolon and a text. Any thread may use these functions.

#include "common/string.h"
#include "common/tree_map.h"
#include "platform/ui/controls.h"

namespace tuk {

enum class CodeList { Countries, Occupations, Languages, Interests, Groups, PastBackgrounds, Genders, MaritalStatuses };

using IdTextMap = CTreeMap<int32_t, CRyvString>;

// Does nothing when the map has entries. Of two lines with one number the first holds.
void LoadListFile(const CRyvString& path, IdTextMap& map);
// Those that are not loaded yet.
void LoadListFiles();

// Empty for a code that the list lacks.
CRyvString ListText(CodeList list, int32_t code);
// With an empty entry, which stands for 0, and the list's. An entry's data is its code. Nothing is selected.
void FillListCombo(const ComboBox& combo, CodeList list);

} // namespace tuk
