/*
 * Checks how skins, smileys, alerts and languages are found on disk, how their text files are
 * parsed, and how the global settings pass through the settings store. Each test works in its own
 * ProgramFolder, into which it writes just the files it needs. The settings tests plant raw values
 * in a store, call LoadGlobalSettings and SaveGlobalSettings, and compare the objects and the
 * stored bytes. The last ones also damage the settings file itself and look at the copy kept
 * beside it and at the message on stderr.
 */
#include "app/services/program_files.h"
#include "app/services/services_manager.h"
#include "app/services/settings_file.h"
#include "app/services/settings_service.h"
#include "app/ui/global_settings.h"
#include "app/ui/packs.h"
#include "app/ui/settings_lists.h"
#include "common/file.h"
#include "tests/support/test.h"

namespace {

using Names = CRyvArray<CRyvString>;
using Alerts = CRyvArray<AlertItem>;

// The fields are on, sound on, sound file and vibration pattern. The patterns 15, 0 and 3 stand
// for 1111, none and 11.
const Alerts kSilentAlerts{{true, false, {}, 15}, {true, false, {}, 0}, {true, false, {}, 3}};

std::string ColorsText(int count)
{
    std::string text = "[RyvColors]";
    for (int i = 0; i < count; ++i)
        text += "\r\n" + std::to_string(i + 1) + "=0A0B" + std::to_string(10 + i);
    return text;
}

// Writes the program's settings file as these sections, with no copy of an earlier damaged one beside it, and gives
// its bytes.
Bytes WriteSettingsFile(const ProgramFolder& folder, const Services::SettingsSections& sections)
{
    const Bytes file = Services::SerializeSettings(sections);
    folder.Write("settings.ryv", file);
    // The tests that use this run several cases in one folder, so a copy left by the previous case
    // could pass for this one's.
    std::filesystem::remove(folder.Path() / "settings.ryv.damaged");
    return file;
}

TEST(Packs, AreListedInOrdinalOrderAndTheFirstStandsInForTheShippedOne)
{
    const ProgramFolder folder;
    // No skin folder exists yet, so the shipped name is given as it is.
    EXPECT_EQ(DefaultSkin(), u"RYV PDA skin");

    // B and b must be two folders, so this needs a file system that tells case apart. "A file" is
    // no folder, Bare has no _define.ini, ryv_Polish has the wrong case in its prefix and
    // Ryv_Notes the wrong ending; none of them may turn up.
    for (const char* file :
         {"Skins/b/x", "Skins/a/x", "Skins/B/x", "Skins/A file", "Smilies/Bare/1.gif", "Smilies/Good/_define.ini",
          "Alerts/Beeps/_alerts.ini", "Alerts/RYV PDA alerts/_alerts.ini", "Langs/Ryv_Russian.so", "Langs/Ryv_Czech.so",
          "Langs/ryv_Polish.so", "Langs/Ryv_Notes.txt"})
        folder.Write(file, "");
    EXPECT_EQ(ListSkins(), (Names{u"B", u"a", u"b"}));
    // English comes first although no file stands for it; the others follow in order.
    EXPECT_EQ(ListLanguages(), (Names{u"English", u"Czech", u"Russian"}));
    EXPECT_EQ(DefaultSkin(), u"B");
    EXPECT_EQ(DefaultSmileyPack(), u"Good");
    // Beeps sorts earlier, but the shipped pack is there and so wins.
    EXPECT_EQ(DefaultAlertPack(), u"RYV PDA alerts");
}

TEST(Packs, TextIsUtf8OrElseTheSystemCodePage)
{
    EXPECT_EQ(DecodePackText("\xD0\xB4\xD0\xB0"), u"да");
    // These two bytes are not valid UTF-8. They spell the same word in Windows-1251, so the check
    // relies on such a system code page.
    EXPECT_EQ(DecodePackText("\xE4\xE0"), u"да");
}

TEST(ColorsFile, IsWrittenBackByteForByte)
{
    const ProgramFolder folder;
    folder.Write("Skins/Mine/_colors.ini", ColorsText(32));
    const ColorScheme colors = ReadSkinColors(u"Mine");
    EXPECT_EQ(colors.back(), 0x0A0B41u);

    ASSERT_TRUE(WriteColorsFile(GetAppDir() + u"saved.ini", colors));
    EXPECT_EQ(AsChars(folder.Read("saved.ini")), ColorsText(32));
}

TEST(ColorsFile, GivesAllTheDefaultsUnlessItIsWhole)
{
    const ProgramFolder folder;
    // In turn: an empty file, one line too few, a colour of five digits, a blank line before the
    // header, and a colour that is no number. One bad line costs the whole scheme, not just its
    // own colour.
    for (const std::string& text : {std::string(), ColorsText(31), ColorsText(31) + "\r\n32=12345",
                                    "\r\n" + ColorsText(32), ColorsText(31) + "\r\n32=yellow"}) {
        folder.Write("Skins/Mine/_colors.ini", text);
        EXPECT_EQ(ReadSkinColors(u"Mine"), kDefaultColors) << text;
    }
}

TEST(VibrationPattern, HasItsFirstStepInTheLowestBit)
{
    // Read from the left, the steps are bits 0, 2 and 3: 1 + 4 + 8 = 13.
    EXPECT_EQ(PatternFromText(u"1011"), 13u);
    // Any character but 0 counts as a step that is on: 1 + 2 + 4 + 16 = 23.
    EXPECT_EQ(PatternFromText(u"abc0x"), 23u);
    // Steps after the 32nd are dropped, as the pattern has 32 bits.
    EXPECT_EQ(PatternFromText(std::u16string(40, u'1')), 0xFFFFFFFF);
    // Zeros after the last set step are not written, yet a pattern of 0 still gives one digit.
    EXPECT_EQ(PatternToText(13), u"1011");
    EXPECT_EQ(PatternToText(0), u"0");
    EXPECT_EQ(PatternToText(1u << 31), std::u16string(31, u'0') + u'1');
}

TEST(AlertPack, GivesThreeEntriesOrTheSilentDefaults)
{
    const ProgramFolder folder;
    const auto sound = [](const char16_t* name, uint32_t pattern) {
        return AlertItem{true, true, GetAppDir() + u"Alerts/Mine/" + name, pattern};
    };
    // Keys are ignored and only the order counts. A name ends at the first space or tab, so "a
    // b.wav 11" is the file "a" with the pattern "b.wav", five steps that are on, or 31.
    // Backslashes become slashes, and a fourth entry is ignored. The silent defaults come back for
    // fewer than three entries, an empty pattern, bare line feeds, a pattern of 256 characters and
    // an empty file.
    const struct {
        std::string text;
        Alerts expected;
    } cases[] = {
        {"[RyvAlerts]\r\nin=in.wav 1111\r\nsent=sub\\out.wav\t0\r\nonline=on.wav 11",
         {sound(u"in.wav", 15), sound(u"sub/out.wav", 0), sound(u"on.wav", 3)}},
        {"[RyvAlerts]\r\nx=a b.wav 11\r\n=b 1\r\n=c 01\r\n=d 1\r\n", {sound(u"a", 31), sound(u"b", 1), sound(u"c", 2)}},
        {"[RyvAlerts]\r\n=a 1\r\n=b 1\r\n", kSilentAlerts},
        {"[RyvAlerts]\r\n=a 1\r\n=b 1\r\n=c \r\n", kSilentAlerts},
        {"[RyvAlerts]\n=a 1\n=b 1\n=c 1\n", kSilentAlerts},
        {"[RyvAlerts]\r\n=a 1\r\n=b 1\r\n=c " + std::string(256, '1'), kSilentAlerts},
        {"", kSilentAlerts},
    };
    for (const auto& [text, expected] : cases) {
        folder.Write("Alerts/Mine/_alerts.ini", text);
        EXPECT_EQ(LoadAlertsPack(u"Mine"), expected) << text;
    }
}

// The folder is declared before the store, so it exists when the store is made and goes only after
// the store has gone. LoadGlobalSettings takes no store, yet reads what the tests put into this
// one.
class StoredSettings : public testing::Test {
protected:
    static constexpr RYV_GUID kSection = Services::kMainWindowGuid;

    ProgramFolder folder;
    Services::CSettingsService store{g_ServicesManager};
    CGlobalSettings settings;
};

TEST_F(StoredSettings, DefaultsAreSavedUnderTheirKeys)
{
    // The default alerts name sound files, and the end of the test checks that these exist, so the
    // shipped Alerts folder has to be in place before loading.
    folder.Link("Alerts");
    LoadGlobalSettings(settings);
    SaveGlobalSettings(settings);

    for (const char16_t* key : {u"GlobTrayIcon", u"GlobWideMenu", u"CLMode", u"Show msg", u"Dont show if active",
                                u"Use blinking", u"AlertSoundOn", u"AlertsSoftMode", u"AlertVibraOn", u"UseSmile",
                                u"HistSaveHist", u"HistSaveNotInList", u"HistShowInMW", u"AntispamEnable"})
        EXPECT_EQ(store.GetData(kSection, key), Bytes{1}) << CRyvString(key).ToUtf8();
    for (const char16_t* key :
         {u"GlobDontSleep", u"GlobFullScreen", u"CLOnlyOnline", u"CLDontShowIcon", u"Turn off", u"Sign on", u"Sign off",
          u"Dont blinking", u"Dont show if occupied", u"Wake up", u"AntispamMsgsFromCL"})
        EXPECT_EQ(store.GetData(kSection, key), Bytes{0}) << CRyvString(key).ToUtf8();
    EXPECT_EQ(store.GetData(kSection, u"CLColumns"), Bytes{2});
    // The volume is 10, stored as four bytes with the lowest first, unlike the flags and
    // CLColumns, which take one byte.
    EXPECT_EQ(store.GetData(kSection, u"AlertVol"), FromHex("0a000000"));
    EXPECT_EQ(store.GetString(kSection, u"Lang"), u"English");

    const Bytes colors = store.GetData(kSection, u"Colors").value();
    // 32 colours of four bytes each; the third one, at offset 8, is checked below.
    ASSERT_EQ(colors.size(), 128u);
    EXPECT_EQ(ToBytes(ByteSpan(colors).subspan(8, 4)), (Bytes{212, 208, 200, 0}));

    ASSERT_EQ(settings.Alerts.Get().GetCount(), kAlertEventCount);
    for (const AlertItem& item : settings.Alerts.Get())
        EXPECT_TRUE(item.soundOn && FileExists(item.soundFile)) << item.soundFile.ToUtf8();
}

TEST_F(StoredSettings, ComeBackAsSaved)
{
    LoadGlobalSettings(settings);
    settings.GlobTrayIcon = false;
    settings.SignOff = true;
    settings.HistMsgCountForShow = 200;
    settings.AlertVol = 3;
    // No skin folder of this name exists. The setting keeps the name all the same.
    settings.SkinName.Set(u"Gone");
    settings.AntispamAnswer.Set(u"Земля");
    settings.Colors.Set({1, 2, 3});
    settings.Alerts.Set({{false, true, u"/a.wav", 5}, {}});
    SaveGlobalSettings(settings);

    // A fresh object, so that what it holds can only have come through the store.
    CGlobalSettings loaded;
    LoadGlobalSettings(loaded);
    EXPECT_FALSE(loaded.GlobTrayIcon);
    EXPECT_TRUE(loaded.SignOff);
    EXPECT_EQ(loaded.HistMsgCountForShow, 200);
    EXPECT_EQ(loaded.AlertVol, 3);
    EXPECT_EQ(loaded.SkinName.Get(), u"Gone");
    EXPECT_EQ(loaded.AntispamAnswer.Get(), u"Земля");
    EXPECT_EQ(loaded.Colors.Get(), settings.Colors.Get());
    EXPECT_EQ(loaded.Alerts.Get(), settings.Alerts.Get());
}

// A flag counts as on for any byte but 0. Some flags keep the byte they were loaded with, so that
// saving without a change leaves the stored value as it was.
TEST_F(StoredSettings, SomeFlagsAreSavedAsTheByteThatTheyWereStoredAs)
{
    const struct {
        const char16_t* key;
        uint8_t saved;
    } cases[] = {{u"AlertSoundOn", 5}, {u"AlertsSoftMode", 0x80}, {u"AlertVibraOn", 2},
                 {u"UseSmile", 0xff},  {u"GlobTrayIcon", 1},      {u"HistSaveHist", 1}};
    // GlobTrayIcon is the counterexample: it is stored as 7 but saved as a plain 1.
    for (const auto& [key, saved] : cases)
        store.SetInt8(kSection, key, key == std::u16string_view(u"GlobTrayIcon") ? 7 : saved);
    LoadGlobalSettings(settings);
    EXPECT_TRUE(settings.AlertSoundOn && settings.AlertsSoftMode && settings.AlertVibraOn && settings.UseSmile);
    SaveGlobalSettings(settings);
    for (const auto& [key, saved] : cases)
        EXPECT_EQ(store.GetData(kSection, key), Bytes{saved}) << CRyvString(key).ToUtf8();

    // The remembered byte applies only while the flag stays on; switching it off writes 0, not
    // 0xff.
    settings.UseSmile = false;
    SaveGlobalSettings(settings);
    EXPECT_EQ(store.GetData(kSection, u"UseSmile"), Bytes{0});
}

TEST_F(StoredSettings, UnusableValuesAreReplaced)
{
    // The only skin in the folder, so the colours that replace bad ones come from it: its first is
    // 0A0B10. There is no alert pack, hence the silent alerts.
    folder.Write("Skins/Mine/_colors.ini", ColorsText(32));
    const struct {
        uint8_t columns;
        int expectedColumns;
        size_t colorBytes;
        const char* alerts;
    } cases[] = {{0, 1, 64, ""}, {200, 4, 132, "00 08000000 02 4f6e 01000000 01"}, {3, 3, 0, "ff"}};
    // Columns are held between 1 and 4, so 0 becomes 1, 200 becomes 4 and 3 stays. Colours of 64,
    // 132 or 0 bytes are refused because only 128 will do. The second alert list is well formed
    // but has nothing besides "On", which is not enough for an alert.
    for (const auto& [columns, expectedColumns, colorBytes, alerts] : cases) {
        store.SetInt8(kSection, u"CLColumns", columns);
        store.SetData(kSection, u"Colors", Bytes(colorBytes, 7));
        store.SetData(kSection, u"Alerts", FromHex(alerts));
        LoadGlobalSettings(settings);
        EXPECT_EQ(settings.CLColumns, expectedColumns);
        EXPECT_EQ(settings.Colors.Get()[0], 0x0A0B10u);
        EXPECT_EQ(settings.Alerts.Get(), kSilentAlerts);
    }
}

TEST_F(StoredSettings, ListsHaveTheirStoredForm)
{
    // An entry is a name length, the name, a value length of four bytes and the value. List items
    // have an empty name, hence the leading 00. The item's own fields take 8 + 13 + 11 + 14 = 46
    // bytes, which is the 2e.
    SaveAlertItems(store, kSection, u"Alerts", {{true, false, u"a", 13}});
    EXPECT_EQ(store.GetData(kSection, u"Alerts"),
              FromHex("00 2e000000  02 4f6e 01000000 01  07 536f756e644f6e 01000000 00"
                      "05 536f756e64 01000000 61  05 5669627261 04000000 0d000000"));

    // A list that was never stored gives no value, which is not the same as an empty list.
    EXPECT_FALSE(LoadStringList(store, kSection, u"Replies"));
    // The empty string must survive as an item of its own with length 0.
    SaveStringList(store, kSection, u"Replies", {u"я", u""});
    EXPECT_EQ(store.GetData(kSection, u"Replies"), FromHex("00 02000000 d18f 00 00000000"));
    EXPECT_EQ(LoadStringList(store, kSection, u"Replies"), (Names{u"я", u""}));
}

TEST(StoredLists, DamageInsideKeepsTheSettingsFileBeside)
{
    const ProgramFolder folder;
    // "On" and an entry's empty name spoilt by a byte that UTF-8 never has, and a length inside a list one longer.
    const struct {
        const char16_t* key;
        const char* value;
    } cases[] = {
        {u"Alerts", "00 08000000 02 4fff 01000000 01"},
        {u"Alerts", "00 08000000 02 4f6e 02000000 01"},
        {u"Replies", "01ff 02000000 d18f  00 00000000"},
    };
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(value);
        Services::SettingsSections sections;
        sections.Insert(Services::kMainWindowGuid.GetString()).Insert(key, FromHex(value));
        const Bytes file = WriteSettingsFile(folder, sections);

        // Must start before the store is opened, since the message may come at any point from
        // there on.
        testing::internal::CaptureStderr();
        {
            Services::CSettingsService store(g_ServicesManager);
            CGlobalSettings settings;
            LoadGlobalSettings(settings);
            EXPECT_EQ(settings.Alerts.Get(), kSilentAlerts);
            // The comparison gives 1 for the Replies case, where one of the two items is left, and
            // 0 for the others, which store no replies.
            EXPECT_EQ(LoadStringList(store, Services::kMainWindowGuid, u"Replies").value_or(Names{}).GetCount(),
                      key == std::u16string_view(u"Replies"));
        }
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(folder.Read("settings.ryv.damaged"), file);
        EXPECT_NE(error.find("being damaged in \"" + CRyvString(key).ToUtf8() + "\" of section"), std::string::npos)
            << error;
    }
}

TEST(StoredLists, ACutRecordCostsOnlyItselfThroughAStartAndAQuit)
{
    const ProgramFolder folder;
    // Laid out like a saved alert, but with an empty sound path, so its length is 45, or 2d,
    // instead of 46.
    const Bytes item = FromHex("00 2d000000  02 4f6e 01000000 01  07 536f756e644f6e 01000000 00"
                               "05 536f756e64 00000000  05 5669627261 04000000 0d000000");
    const Bytes reply = FromHex("00 02000000 d18f");
    // A record of 45 bytes, of which 3 are there.
    const Bytes cut = FromHex("00 2d000000 02 4f6e");
    const std::pair<const char*, Bytes> cases[] = {
        {"an alert cut short", cut},
        // A whole record whose own list is cut: "On" of 5 bytes, of which 1 is there.
        {"an alert's own list cut short", FromHex("00 08000000 02 4f6e 05000000 01")},
    };
    for (const auto& [what, damage] : cases) {
        SCOPED_TRACE(what);
        Services::SettingsSections sections;
        Services::SettingsSection& options = sections.Insert(Services::kMainWindowGuid.GetString());
        // A good item stands before the damage in both lists, to show that it survives.
        options.Insert(u"Alerts", ByteWriter().Bytes(item).Bytes(damage).Take());
        options.Insert(u"Replies", ByteWriter().Bytes(reply).Bytes(cut).Take());
        const Bytes file = WriteSettingsFile(folder, sections);

        testing::internal::CaptureStderr();
        {
            Services::CSettingsService store(g_ServicesManager);
            CGlobalSettings settings;
            LoadGlobalSettings(settings);
            EXPECT_EQ(settings.Alerts.Get(), (Alerts{{true, false, u"", 13}}));
            EXPECT_EQ(LoadStringList(store, Services::kMainWindowGuid, u"Replies"), Names{u"я"});
            // Saving now writes the list without its damaged part, while the copy beside it must
            // still hold the file as it was found.
            SaveGlobalSettings(settings);
        }
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_NE(error.find("being damaged in \"Alerts\" of section"), std::string::npos) << error;
        // Both damaged lists are named in one message.
        EXPECT_NE(error.find(" and in \"Replies\" of section"), std::string::npos) << error;
        EXPECT_EQ(folder.Read("settings.ryv.damaged"), file);
        // Read only after the block has closed the store, so this is what the next start would
        // find.
        const Services::SettingsSections saved = Services::ParseSettings(folder.Read("settings.ryv"));
        EXPECT_EQ(*saved.Find(Services::kMainWindowGuid.GetString())->Find(u"Alerts"), item);
    }
}

TEST_F(StoredSettings, SoundsOfAPackAreFoundAfterTheProgramFolderHasMoved)
{
    folder.Write("Alerts/Mine/in.wav", "");
    // The first path ends in a pack file that exists in the present program folder, so it is
    // redirected there. The second has no counterpart here and stays as stored, even though its
    // file cannot be found.
    SaveAlertItems(store, kSection, u"Alerts",
                   {{.soundFile = u"/old/Alerts/Mine/in.wav"}, {.soundFile = u"/unplugged/Alerts/own.wav"}});
    const Alerts loaded = LoadAlertItems(store, kSection, u"Alerts").value();
    EXPECT_EQ(loaded[0].soundFile, GetAppDir() + u"Alerts/Mine/in.wav");
    EXPECT_EQ(loaded[1].soundFile, u"/unplugged/Alerts/own.wav");
}

} // namespace
