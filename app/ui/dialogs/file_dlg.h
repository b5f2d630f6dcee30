#pragma once

#include "common/string.h"
#include "platform/ui/types.h"

#include <optional>

enum class FileDlgMode { Save, Open };

// Runs the file chooser and gives the full path; nothing when it was cancelled. Each mask of the list ends with a
// semicolon: "*.ini;". The chooser starts in the folder of the file that was chosen last.
std::optional<CRyvString> ChooseFile(HWND parent, const CRyvString& filterList, FileDlgMode mode);

// What the chooser keeps from one run to the next, whoever opens it. Main thread only.
struct FileDlgMemory {
    CRyvString resultPath;
    bool showAllFiles = false;
    bool detailsView = false;
};

FileDlgMemory& GetFileDlgMemory();
