#include "platform/led.h"

#include <fstream>
#include <utility>

namespace platform {
namespace {

namespace fs = std::filesystem;

// The kernel names an LED "device:colour:function". Those of keyboards and network cards are none of our business.
bool IsOfKind(const std::string& name, Led::Kind kind)
{
    const std::string function = name.substr(name.rfind(':') + 1);
    if (kind == Led::Kind::Motor)
        return function.starts_with("vibrator");
    return function.starts_with("indicator") || function.starts_with("status") || function.starts_with("notif");
}

std::string ReadLine(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// The file lists all triggers, with the one in force in brackets.
std::string ReadTrigger(const fs::path& file)
{
    const std::string all = ReadLine(file);
    const size_t open = all.find('[');
    return open == all.npos ? "none" : all.substr(open + 1, all.find(']', open) - open - 1);
}

} // namespace

Led::Led(Kind kind, const fs::path& classFolder)
{
    std::error_code ignored;
    for (const fs::path& led : fs::directory_iterator(classFolder, ignored)) {
        if (IsOfKind(led.filename(), kind) && (m_folder.empty() || led < m_folder))
            m_folder = led;
    }
}

void Led::SwitchOn()
{
    if (!m_folder.empty())
        Change({"none", ReadLine(m_folder / "max_brightness")});
}

void Led::Blink()
{
    if (!m_folder.empty())
        Change({"timer", ReadLine(m_folder / "max_brightness")});
}

void Led::Restore()
{
    if (const auto before = std::exchange(m_before, std::nullopt))
        Write(*before);
}

void Led::Change(const State& state)
{
    if (!m_before)
        m_before = {ReadTrigger(m_folder / "trigger"), ReadLine(m_folder / "brightness")};
    Write(state);
}

// The trigger goes last, because a brightness of 0 removes it. "none" is harmless only before the brightness.
void Led::Write(const State& state) const
{
    std::ofstream(m_folder / "trigger") << "none";
    std::ofstream(m_folder / "brightness") << state.brightness;
    if (state.trigger != "none")
        std::ofstream(m_folder / "trigger") << state.trigger;
}

} // namespace platform
