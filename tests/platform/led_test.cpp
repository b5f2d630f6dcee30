#include "platform/led.h"
#include "tests/support/test.h"

using platform::Led;

namespace {

struct Leds : testing::Test {
    Leds()
    {
        for (const std::string led : {"input3::capslock", "rgb:green:indicator", "vibrator"}) {
            folder.Write(led + "/trigger", led == "vibrator" ? "[none] timer\n" : "none timer [battery]\n");
            folder.Write(led + "/brightness", "0\n");
            folder.Write(led + "/max_brightness", "255\n");
        }
    }

    std::string State(const std::string& led) const
    {
        return std::string(AsChars(folder.Read(led + "/trigger"))) + ' ' +
               std::string(AsChars(folder.Read(led + "/brightness")));
    }

    ProgramFolder folder;
};

TEST_F(Leds, TheIndicatorBlinksAndGoesBackToWhatItDid)
{
    const std::string capsLock = State("input3::capslock");
    Led led(Led::Kind::Notification, folder.Path());
    led.Blink();
    led.Blink();
    EXPECT_EQ(State("rgb:green:indicator"), "timer 255");
    led.Restore();
    EXPECT_EQ(State("rgb:green:indicator"), "battery 0");
    EXPECT_EQ(State("input3::capslock"), capsLock);
}

TEST_F(Leds, TheMotorIsNeverLeftRunning)
{
    {
        Led motor(Led::Kind::Motor, folder.Path());
        motor.SwitchOn();
        EXPECT_EQ(State("vibrator"), "none 255");
    }
    EXPECT_EQ(State("vibrator"), "none 0");
}

TEST_F(Leds, WithoutOneNothingIsWritten)
{
    std::filesystem::current_path(folder.Path());
    Led(Led::Kind::Motor, folder.Path() / "missing").SwitchOn();
    EXPECT_FALSE(std::filesystem::exists("brightness"));
}

} // namespace
