#pragma once

#include <filesystem>

namespace testing_support {

std::filesystem::path SourceDir();
// The program folder that the build keeps.
std::filesystem::path BuiltProgramDir();
// The interpreter that can run tests/peers/.
std::filesystem::path Python();

// A new, empty folder that is removed with the object.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// An environment variable that holds for as long as the object lives, such as a time limit that the plug-ins read
// when they make an account.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value);
    ScopedVariable(const ScopedVariable&) = delete;
    ~ScopedVariable();

private:
    const char* m_name;
};

// Cuts the process off from the user: a home folder of its own, no display, no session bus, no sound server.
// Called first in main.
void IsolateProcess();

} // namespace testing_support
