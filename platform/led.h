#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

inline const std::filesystem::path kLedClassFolder = "/sys/class/leds";

// The notification LED or the vibration motor. Most machines have neither, or do not let a user work them, and then
// nothing happens.
class Led {
public:
    enum class Kind { Notification, Motor };

    explicit Led(Kind kind, const std::filesystem::path& classFolder = kLedClassFolder);
    Led(const Led&) = delete;
    ~Led() { Restore(); }

    void SwitchOn();
    void Blink();
    // Back to what it did before either of those.
    void Restore();

private:
    struct State {
        std::string trigger;
        std::string brightness;
    };

    void Change(const State& state);
    void Write(const State& state) const;

    // Empty when there is no such device.
    std::filesystem::path m_folder;
    std::optional<State> m_before;
};

} // namespace platform
