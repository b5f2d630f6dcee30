#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Files and folders. Whatever is created is private to the user, and a failed write is logged.
namespace platform {

// An open regular file. Operations on one that failed to open fail.
class File {
public:
    enum class Access { Read, Write, ReadWrite };
    enum class Creation { OpenExisting, CreateNew, Truncate };
    enum class Origin { Begin, Current, End };

    File() = default;
    File(std::u16string_view path, Access access, Creation creation);
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File();

    bool IsOpen() const { return m_descriptor >= 0; }

    // Less than was asked for only at the end of the file; nothing after an error.
    std::optional<size_t> Read(std::span<uint8_t> buffer);
    bool Write(std::span<const uint8_t> bytes);
    bool Seek(Origin origin, int64_t distance);
    int64_t Size() const;
    // When it was last written, in nanoseconds since 1970; 0 when that cannot be had.
    int64_t LastWrite() const;
    bool Truncate(int64_t size);
    // Returns when the bytes are on the disk.
    bool Flush();

private:
    bool Written(bool succeeded) const;

    int m_descriptor = -1;
    std::string m_path;
};

// False only when the path certainly names nothing.
bool PathExists(std::u16string_view path);

std::optional<std::vector<uint8_t>> ReadFile(std::u16string_view path);

// Writes a new file beside the path, flushes it and renames it: the path always holds the old bytes or the new ones.
// The name of a file beside a path is the path's with a suffix, its end cut where the two would be too long.
bool ReplaceFile(std::u16string_view path, std::span<const uint8_t> bytes);

struct DamagedCopy {
    std::u16string path;
    // False where a copy beside the path held these bytes already, and is named instead.
    bool made;
};
// Writes a copy of damaged bytes beside the path, under the first free name of PATH.damaged, PATH.damaged-2 and so
// on, and flushes it, unless one of those is a regular file that holds the same bytes already. Nothing when the copy
// could not be made, which leaves no file behind.
std::optional<DamagedCopy> KeepDamagedCopy(std::u16string_view path, std::span<const uint8_t> bytes);

bool RemoveFile(std::u16string_view path);

// Makes the folder and any missing parents; true also when it was there.
bool MakeFolder(std::u16string_view path);

// The user's own folder, with a trailing slash; the root for a user without one.
std::u16string GetHomeFolder();

struct FolderEntry {
    std::u16string name;
    bool isFolder = false;
    int64_t size = 0;
    int64_t lastWrite = 0; // Unix time.
};

// In the file system's order, without "." and "..". A link counts as what it points to.
std::vector<FolderEntry> ListFolder(std::u16string_view path);

// Whether a name fits a mask with '*' and '?', ignoring case.
bool MatchesMask(std::u16string_view name, std::u16string_view mask);

} // namespace platform
