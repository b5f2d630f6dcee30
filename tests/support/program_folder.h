#pragma once

#include "common/bytes.h"
#include "tests/support/environment.h"

#include <sys/resource.h>

#include <array>
#include <cstdint>
#include <filesystem>

namespace testing_support {

// An empty program folder, which GetAppDir names while the object lives.
class ProgramFolder : public TempFolder {
public:
    ProgramFolder();
    ~ProgramFolder();

    // Brings in something that the build ships, such as "Skins" or "Protos/Tuk".
    void Link(const std::filesystem::path& shipped) const;

    Bytes Read(const std::filesystem::path& file) const;
    // Makes the folders on the way.
    void Write(const std::filesystem::path& file, ByteSpan bytes) const;
    void Write(const std::filesystem::path& file, std::string_view text) const { Write(file, AsBytes(text)); }
};

// While it lives, no file of this process grows beyond that size.
class FullDisk {
public:
    explicit FullDisk(size_t largestFile);
    ~FullDisk();

private:
    rlimit m_previous;
};

// While it lives, this thread is bound by the permission bits of files and folders, as root otherwise is not: so it
// cannot list a folder of mode 0300, and yet it makes files there.
class BoundByPermissions {
public:
    BoundByPermissions();
    BoundByPermissions(const BoundByPermissions&) = delete;
    ~BoundByPermissions();

private:
    std::array<uint32_t, 2> m_effective{};
};

// "0a ff" or "0aff".
Bytes FromHex(std::string_view hex);

} // namespace testing_support
