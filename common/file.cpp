/*
 * Opens files by their stored path, lists folders and keeps the program's folder in a string
 * shared under a lock.
 */
#include "common/file.h"

#include "platform/system.h"

#include <mutex>

namespace {

std::mutex g_appDirLock;
CRyvString g_appDir;

} // namespace

bool CRyvFile::OpenAs(Creation creation)
{
    m_file = platform::File(m_path, m_mode, creation);
    return m_file.IsOpen();
}

CRyvArray<CRyvString> CRyvFileSystem::GetDirectoryFiles(const CRyvString& folder, unsigned entries)
{
    CRyvArray<CRyvString> names;
    for (platform::FolderEntry& entry : platform::ListFolder(folder)) {
        if (entries & (entry.isFolder ? kFolders : kFiles))
            names.Add(std::move(entry.name));
    }
    return names;
}

CRyvString GetAppDir()
{
    const std::scoped_lock lock(g_appDirLock);
    // Found at the first call unless SetAppDir came earlier; setting an empty folder brings this
    // default back.
    if (g_appDir.IsEmpty()) {
        const std::u16string program = platform::ExecutablePath();
        // "/opt/app/run" gives "/opt/app/". Without a slash, npos + 1 wraps to 0 and the result is
        // empty.
        g_appDir = program.substr(0, program.rfind(u'/') + 1);
    }
    return g_appDir;
}

void SetAppDir(CRyvString folder)
{
    const std::scoped_lock lock(g_appDirLock);
    g_appDir = std::move(folder);
}

CRyvString NormalizePath(CRyvString path)
{
    path.Replace(u"\\", u"/");
    return path;
}
