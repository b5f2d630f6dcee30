#include "platform/file.h"

#include "platform/code_page.h"
#include "platform/log.h"
#include "platform/unicode.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <utility>

namespace platform {
namespace {

// A zero would end the path early, and so name another file: such a path names none.
std::string NativePath(std::u16string_view path)
{
    return path.find(u'\0') == path.npos ? ToUtf8(path) : std::string();
}

// Makes a rename in the folder of that file last through a power cut.
void FlushFolderOf(const std::string& path)
{
    const std::string folder = path.substr(0, path.rfind('/') + 1) + '.';
    if (const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

// PATH + SUFFIX, for a file beside the path. A folder takes no name longer than 255 bytes, so the end of a long one
// gives way to the suffix, at a character; otherwise the file beside could never be made.
std::u16string Beside(std::u16string_view path, std::u16string_view suffix)
{
    constexpr size_t kLongestName = 255;
    const size_t nameStart = path.rfind(u'/') + 1;
    std::u16string name(path.substr(nameStart));
    const size_t room = kLongestName - ToUtf8(suffix).size();
    while (!name.empty() && ToUtf8(name).size() > room)
        name.erase(name.size() - (name.size() > 1 && IsLowSurrogate(name.back()) ? 2 : 1));
    return std::u16string(path.substr(0, nameStart)) + name + std::u16string(suffix);
}

constexpr int kMostDamagedCopies = 1000;

std::u16string DamagedCopyPath(std::u16string_view path, int number)
{
    return Beside(path, number > 1 ? u".damaged-" + Decode(std::to_string(number), CodePage::Utf8) : u".damaged");
}

// The numbers of the copies beside the path that its folder holds. Copies may have been deleted in between, so the
// folder is listed rather than the names tried in turn; but a folder that can be written and not read, as one of mode
// 0300, lists nothing, and there every name is looked up.
std::vector<int> DamagedCopyNumbers(std::u16string_view path, const std::string& folder)
{
    std::vector<int> numbers;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.empty() ? "." : folder.c_str()), closedir);
    if (!listing) {
        numbers.resize(kMostDamagedCopies);
        std::iota(numbers.begin(), numbers.end(), 1);
        return numbers;
    }
    while (const dirent* entry = readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        constexpr std::string_view kMarker = ".damaged";
        const size_t marker = name.rfind(kMarker);
        if (marker == name.npos)
            continue;
        const std::string_view number = name.substr(marker + kMarker.size());
        int copy = 1;
        if (!number.empty()) {
            if (number.size() < 2 || number.size() > 5 || number[0] != '-' ||
                !std::ranges::all_of(number.substr(1), [](char c) { return c >= '0' && c <= '9'; }))
                continue;
            copy = std::atoi(number.data() + 1);
        }
        if (copy <= kMostDamagedCopies && NativePath(DamagedCopyPath(path, copy)) == folder + std::string(name))
            numbers.push_back(copy);
    }
    return numbers;
}

// Whether a regular file of that path holds those bytes. A link does not count, whatever it points to: the bytes
// behind it are elsewhere, and may go with no word to us.
bool HoldsCopy(std::u16string_view path, std::span<const uint8_t> bytes)
{
    struct stat status;
    if (lstat(NativePath(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<uint64_t>(status.st_size) != bytes.size())
        return false;
    const std::optional<std::vector<uint8_t>> kept = ReadFile(path);
    return kept && std::ranges::equal(*kept, bytes);
}

std::optional<std::u16string> FindDamagedCopy(std::u16string_view path, std::span<const uint8_t> bytes)
{
    const std::string folder = NativePath(path.substr(0, path.rfind(u'/') + 1));
    for (const int number : DamagedCopyNumbers(path, folder)) {
        std::u16string copyPath = DamagedCopyPath(path, number);
        if (HoldsCopy(copyPath, bytes))
            return copyPath;
    }
    return std::nullopt;
}

} // namespace

File::File(std::u16string_view path, Access access, Creation creation) : m_path(NativePath(path))
{
    // Without O_NONBLOCK, opening a pipe that somebody put in a file's place would wait for ever.
    int flags = O_CLOEXEC | O_NONBLOCK;
    flags |= access == Access::Read ? O_RDONLY : access == Access::Write ? O_WRONLY : O_RDWR;
    if (creation != Creation::OpenExisting)
        flags |= O_CREAT | (creation == Creation::CreateNew ? O_EXCL : O_TRUNC);

    m_descriptor = open(m_path.c_str(), flags, 0600);
    if (!IsOpen()) {
        const bool expected = creation == Creation::OpenExisting ? errno == ENOENT : errno == EEXIST;
        if (!expected)
            LogSystemFailure("cannot open " + m_path);
    } else if (struct stat status; fstat(m_descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        LogFailure("cannot open " + m_path, "not a regular file");
        close(std::exchange(m_descriptor, -1));
    }
}

File::File(File&& other) noexcept
{
    *this = std::move(other);
}

File& File::operator=(File&& other) noexcept
{
    std::swap(m_descriptor, other.m_descriptor);
    std::swap(m_path, other.m_path);
    return *this;
}

File::~File()
{
    if (IsOpen())
        close(m_descriptor);
}

std::optional<size_t> File::Read(std::span<uint8_t> buffer)
{
    size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t count = read(m_descriptor, buffer.data() + done, buffer.size() - done);
        if (count == 0)
            break;
        if (count > 0)
            done += count;
        else if (errno != EINTR)
            return std::nullopt;
    }
    return done;
}

bool File::Write(std::span<const uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t count = write(m_descriptor, bytes.data(), bytes.size());
        if (count >= 0)
            bytes = bytes.subspan(count);
        else if (errno != EINTR)
            return Written(false);
    }
    return IsOpen();
}

bool File::Seek(Origin origin, int64_t distance)
{
    const int whence = origin == Origin::Current ? SEEK_CUR : origin == Origin::End ? SEEK_END : SEEK_SET;
    return lseek(m_descriptor, distance, whence) >= 0;
}

int64_t File::Size() const
{
    struct stat status;
    return fstat(m_descriptor, &status) == 0 ? status.st_size : 0;
}

int64_t File::LastWrite() const
{
    struct stat status;
    return fstat(m_descriptor, &status) == 0 ? status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec : 0;
}

bool File::Truncate(int64_t size)
{
    return Written(ftruncate(m_descriptor, size) == 0);
}

bool File::Flush()
{
    return Written(fsync(m_descriptor) == 0);
}

bool File::Written(bool succeeded) const
{
    if (!succeeded && IsOpen())
        LogSystemFailure("cannot write " + m_path);
    return succeeded;
}

bool PathExists(std::u16string_view path)
{
    struct stat status;
    return lstat(NativePath(path).c_str(), &status) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

std::optional<std::vector<uint8_t>> ReadFile(std::u16string_view path)
{
    File file(path, File::Access::Read, File::Creation::OpenExisting);
    if (!file.IsOpen())
        return std::nullopt;
    std::vector<uint8_t> bytes(file.Size());
    const auto count = file.Read(bytes);
    if (!count) {
        LogSystemFailure("cannot read " + NativePath(path));
        return std::nullopt;
    }
    bytes.resize(*count);
    return bytes;
}

bool ReplaceFile(std::u16string_view path, std::span<const uint8_t> bytes)
{
    const std::u16string draftPath = Beside(path, u".new");
    const std::string draft = NativePath(draftPath);
    const std::string target = NativePath(path);

    // A draft that a crash left behind may have other permissions.
    unlink(draft.c_str());
    File file(draftPath, File::Access::Write, File::Creation::CreateNew);
    if (file.Write(bytes) && file.Flush() && rename(draft.c_str(), target.c_str()) == 0) {
        FlushFolderOf(target);
        return true;
    }
    LogFailure(target, "not saved; the old file is kept");
    unlink(draft.c_str());
    return false;
}

std::optional<DamagedCopy> KeepDamagedCopy(std::u16string_view path, std::span<const uint8_t> bytes)
{
    // The same damage found again, in a file saved back with it or put back by hand, is kept already.
    if (std::optional<std::u16string> kept = FindDamagedCopy(path, bytes))
        return DamagedCopy{std::move(*kept), false};
    for (int number = 1; number <= kMostDamagedCopies; ++number) {
        const std::u16string copyPath = DamagedCopyPath(path, number);
        File copy(copyPath, File::Access::Write, File::Creation::CreateNew);
        if (!copy.IsOpen() && errno == EEXIST)
            continue;
        if (copy.Write(bytes) && copy.Flush()) {
            FlushFolderOf(NativePath(copyPath));
            return DamagedCopy{copyPath, true};
        }
        unlink(NativePath(copyPath).c_str());
        break;
    }
    LogFailure(NativePath(path), "damaged, and no copy of it could be kept");
    return std::nullopt;
}

bool RemoveFile(std::u16string_view path)
{
    const std::string native = NativePath(path);
    if (unlink(native.c_str()) == 0)
        return true;
    if (errno != ENOENT)
        LogSystemFailure("cannot delete " + native);
    return false;
}

std::u16string GetHomeFolder()
{
    const char* home = std::getenv("HOME");
    return Decode(home && *home == '/' ? home : "", CodePage::Utf8) + u'/';
}

bool MakeFolder(std::u16string_view path)
{
    const std::string native = NativePath(path) + '/';
    for (size_t end = native.find('/', 1); end != native.npos; end = native.find('/', end + 1)) {
        const std::string folder = native.substr(0, end);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            LogSystemFailure("cannot make the folder " + folder);
            return false;
        }
    }
    return true;
}

std::vector<FolderEntry> ListFolder(std::u16string_view path)
{
    std::vector<FolderEntry> entries;
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(NativePath(path).c_str()), closedir);
    if (!folder)
        return entries;
    while (const dirent* entry = readdir(folder.get())) {
        const std::string_view name = entry->d_name;
        struct stat status;
        if (name != "." && name != ".." && fstatat(dirfd(folder.get()), entry->d_name, &status, 0) == 0)
            entries.push_back({FromUtf8(name), S_ISDIR(status.st_mode), status.st_size, status.st_mtime});
    }
    return entries;
}

bool MatchesMask(std::u16string_view anyCaseName, std::u16string_view anyCaseMask)
{
    const std::u16string name = ToLower(anyCaseName);
    const std::u16string mask = ToLower(anyCaseMask == u"*.*" ? u"*" : anyCaseMask);

    size_t inName = 0, inMask = 0;
    size_t afterStar = mask.npos, starTookUpTo = 0;
    while (inName < name.size()) {
        if (inMask < mask.size() && mask[inMask] == u'*') {
            afterStar = ++inMask;
            starTookUpTo = inName;
        } else if (inMask < mask.size() && (mask[inMask] == u'?' || mask[inMask] == name[inName])) {
            ++inMask;
            ++inName;
        } else if (afterStar != mask.npos) {
            inMask = afterStar;
            inName = ++starTookUpTo;
        } else {
            return false;
        }
    }
    return mask.find_first_not_of(u'*', inMask) == mask.npos;
}

} // namespace platform
