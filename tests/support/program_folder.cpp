/*
 * Points the program at a temporary folder, or limits what the process or thread may do with
 * files, for as long as an object lives. The limiting objects change state outside themselves: the
 * constructor remembers the old value and the destructor restores it. So nested ones must end in
 * reverse order, and BoundByPermissions must end on the thread that made it.
 */
#include "tests/support/program_folder.h"

#include "common/file.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>

namespace testing_support {

ProgramFolder::ProgramFolder()
{
    SetAppDir(CRyvString::FromUtf8(Path().native()) + u"/");
}

ProgramFolder::~ProgramFolder()
{
    SetAppDir({});
}

void ProgramFolder::Link(const std::filesystem::path& shipped) const
{
    std::filesystem::create_directories((Path() / shipped).parent_path());
    // A relative link would be resolved from its own folder, so canonical() makes the target
    // absolute. It throws when the build has no such entry.
    std::filesystem::create_symlink(std::filesystem::canonical(BuiltProgramDir() / shipped), Path() / shipped);
}

Bytes ProgramFolder::Read(const std::filesystem::path& file) const
{
    std::ifstream in(Path() / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void ProgramFolder::Write(const std::filesystem::path& file, ByteSpan bytes) const
{
    std::filesystem::create_directories((Path() / file).parent_path());
    std::ofstream(Path() / file, std::ios::binary) << AsChars(bytes);
}

FullDisk::FullDisk(size_t largestFile)
{
    getrlimit(RLIMIT_FSIZE, &m_previous);
    // Only the soft limit drops. The hard one stays, or an ordinary process could not raise the
    // soft limit again afterwards.
    const rlimit limit{largestFile, m_previous.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
}

FullDisk::~FullDisk()
{
    setrlimit(RLIMIT_FSIZE, &m_previous);
}

namespace {

// Capabilities belong to each thread, and one that leaves its effective set may take it back from the permitted one.
struct Capabilities {
    Capabilities() { syscall(SYS_capget, &header, data); }
    void Set() { syscall(SYS_capset, &header, data); }

    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
};

} // namespace

BoundByPermissions::BoundByPermissions()
{
    Capabilities capabilities;
    m_effective = {capabilities.data[0].effective, capabilities.data[1].effective};
    // Each word of data holds 32 capabilities. CAP_DAC_READ_SEARCH is 2, so it clears bit 2 of
    // data[0].
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        capabilities.data[capability / 32].effective &= ~(1u << capability % 32);
    capabilities.Set();
}

BoundByPermissions::~BoundByPermissions()
{
    Capabilities capabilities;
    capabilities.data[0].effective = m_effective[0];
    capabilities.data[1].effective = m_effective[1];
    capabilities.Set();
}

Bytes FromHex(std::string_view hex)
{
    std::string digits(hex);
    std::erase(digits, ' ');
    Bytes bytes;
    // "0a ff" has become "0aff" here and gives the bytes 0x0a and 0xff. stoi throws where a pair
    // starts with no hex digit.
    for (size_t i = 0; i < digits.size(); i += 2)
        bytes.push_back(std::stoi(digits.substr(i, 2), nullptr, 16));
    return bytes;
}

} // namespace testing_support
