#pragma once

#include "common/dll.h"
#include "common/string.h"
#include "platform/ui/controls.h"

#include <mutex>
#include <type_traits>

namespace MUI {

// Sets `out` and returns true when it knows the id. A language file exports one as MUI_GetString.
using TextFunction = bool (*)(int id, CRyvString& out);

// Gives a module's texts by id: from the chosen language file, else from the module's built-in table.
// Any thread may use it; the lock keeps a file loaded while a text is read from it.
class CRyvWMMUI_Controller {
public:
    CRyvWMMUI_Controller(CRyvString folder, CRyvString filePrefix, CRyvString defaultLanguage, TextFunction builtIn);

    // Nothing changes when the language has no usable file.
    void ChangeLang(const CRyvString& language);
    CRyvString GetCurLang() const;
    CRyvString GetDefLang() const { return m_defaultLanguage; }

    // Empty for an id that nobody knows.
    CRyvString GetString(int id) const;
    template <class Id>
    CRyvString GetString(Id id) const requires std::is_enum_v<Id>
    {
        return GetString(static_cast<int>(id));
    }

    // Gives a window, or a control of a dialog, the text of an id. Main thread only.
    template <class Id>
    static void SetWinText(const CRyvWMMUI_Controller* texts, HWND window, Id id)
    {
        SetWindowText(window, texts->GetString(id));
    }
    template <class Id>
    static void SetWinText(const CRyvWMMUI_Controller* texts, HWND dialog, int controlId, Id id)
    {
        SetWinText(texts, GetDlgItem(dialog, controlId), id);
    }

private:
    const CRyvString m_folder;
    const CRyvString m_filePrefix;
    const CRyvString m_defaultLanguage;
    const TextFunction m_builtIn;

    mutable std::mutex m_lock;
    CRyvString m_language;
    CRyvDll m_file;
    TextFunction m_translated = nullptr;
};

} // namespace MUI
