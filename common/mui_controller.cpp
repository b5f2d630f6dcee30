/*
 * Looks up texts by number in the chosen language's library, then in the built-in function. One
 * lock covers lookups and changes of language, so a library is not closed during a lookup.
 */
#include "common/mui_controller.h"

namespace MUI {

CRyvWMMUI_Controller::CRyvWMMUI_Controller(CRyvString folder, CRyvString filePrefix, CRyvString defaultLanguage,
                                           TextFunction builtIn)
    : m_folder(std::move(folder)), m_filePrefix(std::move(filePrefix)), m_defaultLanguage(std::move(defaultLanguage)),
      m_builtIn(builtIn), m_language(m_defaultLanguage)
{
}

void CRyvWMMUI_Controller::ChangeLang(const CRyvString& language)
{
    const std::scoped_lock lock(m_lock);
    if (language == m_language)
        return;

    // Loaded into a local first: if the library or its export is missing, the current language
    // stays in use.
    CRyvDll file;
    TextFunction translated = nullptr;
    if (language != m_defaultLanguage) {
        file.Load(m_filePrefix + language + kLibraryExtension, m_folder);
        translated = file.GetProcAddressW<TextFunction>(u"MUI_GetString");
        if (!translated)
            return;
    }
    // Closes the previous library; m_translated may still point into it until the next line, which
    // the lock hides from GetString.
    m_file = std::move(file);
    m_translated = translated;
    m_language = language;
}

CRyvString CRyvWMMUI_Controller::GetCurLang() const
{
    const std::scoped_lock lock(m_lock);
    return m_language;
}

CRyvString CRyvWMMUI_Controller::GetString(int id) const
{
    const std::scoped_lock lock(m_lock);
    CRyvString text;
    if (!m_translated || !m_translated(id, text))
        m_builtIn(id, text);
    return text;
}

} // namespace MUI
