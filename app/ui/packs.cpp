/*
 * Finds the alert packs, skins, smiley packs and languages installed under the program folder. The
 * three kinds of pack share PackKind, which builds paths, checks and lists packs and picks a
 * default, and the public functions only forward to it. Languages are single library files
 * instead, so they are listed separately by file name.
 */
#include "app/ui/packs.h"

#include "app/services/program_files.h"
#include "common/file.h"

namespace {

constexpr std::u16string_view kLibraryExtension = u".so";

struct PackKind {
    std::u16string_view folder;
    // What a folder must hold to be a pack of this kind; may be nothing.
    std::u16string_view requiredFile;
    std::u16string_view shippedName;

    CRyvString Folder(const CRyvString& name) const { return GetAppDir() + folder + name + GetPathSeparator(); }
    // With an empty requiredFile the path tested is the folder itself, so for skins any existing
    // subfolder counts.
    bool Exists(const CRyvString& name) const { return FileExists(Folder(name) + requiredFile); }

    CRyvArray<CRyvString> List() const
    {
        CRyvArray<CRyvString> names = ScanSubfolders(GetAppDir() + folder);
        // Subfolders without the required file are left out, so the list offers only names that
        // Exists accepts.
        names.RemoveIf([this](const CRyvString& name) { return !Exists(name); });
        return names;
    }

    CRyvString Default() const
    {
        if (Exists(shippedName))
            return shippedName;
        const CRyvArray<CRyvString> names = List();
        // With no pack installed this still returns the shipped name, so a caller gets a name but
        // cannot assume that its folder exists.
        return names.IsEmpty() ? CRyvString(shippedName) : names[0];
    }
};

constexpr PackKind kAlertPacks{GetAlertsFolderName(), GetAlertsFileName(), u"RYV PDA alerts"};
constexpr PackKind kSkins{GetSkinsFolderName(), u"", u"RYV PDA skin"};
constexpr PackKind kSmileyPacks{GetSmiliesFolderName(), GetSmileyDefineFileName(), u"RYV PDA smilies"};

} // namespace

CRyvString AlertPackFolder(const CRyvString& name)
{
    return kAlertPacks.Folder(name);
}

CRyvString SkinFolder(const CRyvString& name)
{
    return kSkins.Folder(name);
}

CRyvString SmileyPackFolder(const CRyvString& name)
{
    return kSmileyPacks.Folder(name);
}

bool AlertPackExists(const CRyvString& name)
{
    return kAlertPacks.Exists(name);
}

bool SkinExists(const CRyvString& name)
{
    return kSkins.Exists(name);
}

bool SmileyPackExists(const CRyvString& name)
{
    return kSmileyPacks.Exists(name);
}

bool IsLanguageFileName(const CRyvString& fileName)
{
    return fileName.StartsWith(GetLangFilePrefix());
}

CRyvArray<CRyvString> ListAlertPacks()
{
    return kAlertPacks.List();
}

CRyvArray<CRyvString> ListSkins()
{
    return kSkins.List();
}

CRyvArray<CRyvString> ListSmileyPacks()
{
    return kSmileyPacks.List();
}

CRyvArray<CRyvString> ListLanguages()
{
    // The built-in language is put in first and needs no library file, so the list is never empty.
    CRyvArray<CRyvString> languages{DefaultLanguage()};
    for (const CRyvString& file : ScanFiles(GetAppDir() + GetLangsFolderName(), CRyvString(u"*") + kLibraryExtension)) {
        if (!IsLanguageFileName(file))
            continue;
        // The view points into file and is copied into the list before the loop moves on. The
        // prefix check and the scan pattern ensure that both ends are there to cut: the prefix's
        // length in front and 3 characters for ".so" behind.
        std::u16string_view name = file;
        name.remove_prefix(GetLangFilePrefix().size());
        name.remove_suffix(kLibraryExtension.size());
        languages.Add(name);
    }
    return languages;
}

CRyvString DefaultAlertPack()
{
    return kAlertPacks.Default();
}

CRyvString DefaultSkin()
{
    return kSkins.Default();
}

CRyvString DefaultSmileyPack()
{
    return kSmileyPacks.Default();
}

CRyvString DefaultLanguage()
{
    return u"English";
}
