/*
 * Gives the test programs their folders and keeps them apart from the user's session.
 * IsolateProcess points the home variables to a temporary folder that lasts until exit and clears
 * the settings that could change a test. TempFolder and ScopedVariable undo their work when they
 * are destroyed.
 */
#include "tests/support/environment.h"

#include "tests/support/leak_check.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>

// The sanitizers ask the program for these.
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_options()
{
    return "print_suppressions=0:suppressions='" RYV_SOURCE_DIR "/tests/support/lsan.supp'";
}

extern "C" [[gnu::visibility("default")]] const char* __tsan_default_options()
{
    return "halt_on_error=1:suppressions='" RYV_SOURCE_DIR "/tests/support/tsan.supp'";
}

namespace testing_support {

std::filesystem::path SourceDir()
{
    return RYV_SOURCE_DIR;
}

std::filesystem::path BuiltProgramDir()
{
    return RYV_PROGRAM_DIR;
}

std::filesystem::path Python()
{
    return RYV_PYTHON;
}

TempFolder::TempFolder()
{
    std::string pattern = std::filesystem::temp_directory_path() / "ryv-test-XXXXXX";
    // mkdtemp writes the name it chose over the X's, so the pattern then holds the real path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make " + pattern);
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    // With an error code remove_all reports a failure there, where throwing from a destructor
    // would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

ScopedVariable::ScopedVariable(const char* name, const char* value) : m_name(name)
{
    setenv(name, value, true);
}

ScopedVariable::~ScopedVariable()
{
    // Only the pointer to the name was kept, so the name must outlive the object, as a literal
    // does.
    unsetenv(m_name);
}

void IsolateProcess()
{
    CheckLeaksBeforeLibrariesEnd();
    // Made after the leak check is registered, so at exit the folder goes first and the check runs
    // after it.
    static const TempFolder home;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        setenv(name, home.Path().c_str(), true);
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "PULSE_SERVER", "RYV_SCREEN", "RYV_DPI", "RYV_LOGIN_TIME_LIMIT_MS"})
        unsetenv(name);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", true);
    setenv("QT_QPA_PLATFORM", "offscreen", true);
    // A write beyond the limit that FullDisk sets then fails, where it would end the process.
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace testing_support
