#pragma once

#include "common/array.h"
#include "common/bytes.h"
#include "common/string.h"
#include "platform/file.h"

// A file by its path. Nothing is opened until Create, Open or Replace. One thread uses it at a time.
// For a whole file at once there are platform::ReadFile and platform::ReplaceFile.
class CRyvFile {
public:
    using Mode = platform::File::Access;
    using SeekType = platform::File::Origin;

    CRyvFile(CRyvString path, Mode mode) : m_path(std::move(path)), m_mode(mode) {}

    // Fails when the file exists.
    bool Create() { return OpenAs(Creation::CreateNew); }
    // Fails when it does not.
    bool Open() { return OpenAs(Creation::OpenExisting); }
    // Creates the file or empties it.
    bool Replace() { return OpenAs(Creation::Truncate); }
    void Close() { m_file = {}; }

    // The number of bytes read: 0 at the end, and after an error.
    size_t Read(std::span<uint8_t> buffer) { return m_file.Read(buffer).value_or(0); }
    // True only when all of them were written.
    bool Write(ByteSpan bytes) { return m_file.Write(bytes); }
    bool Seek(SeekType from, int64_t distance) { return m_file.Seek(from, distance); }
    int64_t Size() const { return m_file.Size(); }
    int64_t LastWrite() const { return m_file.LastWrite(); }
    bool Truncate(int64_t size) { return m_file.Truncate(size); }
    bool Flush() { return m_file.Flush(); }

private:
    using Creation = platform::File::Creation;

    bool OpenAs(Creation creation);

    CRyvString m_path;
    Mode m_mode;
    platform::File m_file;
};

class CRyvFileSystem {
public:
    enum Entries : unsigned { kFolders = 1, kFiles = 2 };

    // The names, without their path, in the file system's order. A missing folder has none.
    static CRyvArray<CRyvString> GetDirectoryFiles(const CRyvString& folder, unsigned entries);
};

// The program's folder, with its trailing slash; the same for every module.
CRyvString GetAppDir();

// For hosts of our libraries that are not the program, such as tests.
void SetAppDir(CRyvString folder);

// Packs and stored paths may be written with backslashes.
CRyvString NormalizePath(CRyvString path);
