/*
 * Writes settings files byte by byte, lets a CSettingsService load and save them, and compares the
 * file, the copies beside it and the text on stderr with what is expected. A service saves when it
 * is destroyed, so the tests give it a block or a statement of its own and look at the folder
 * afterwards. The cases go from whole files through damaged ones to disks that take no more. The
 * cases of one test share a folder, so what one leaves there is still there for the next unless it
 * is removed.
 */
#include "app/services/services_manager.h"
#include "app/services/settings_service.h"
#include "sdk/stored_list.h"
#include "tests/support/test.h"

#include <set>

using namespace Services;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// A name is preceded by its length in one byte: 0x26 is 38, the 36 characters of the GUID and its
// two braces.
const std::string kProgramName = "\x26{00000000-0000-0000-0000-000000000000}";
const std::string kWindowName = "\x26{5CA0CBC1-999A-4EA2-8B44-F8F67D7F8EBE}";
// After the name comes the length of the section's keys in four bytes, low byte first. Here 0x0d
// is 13: 5 for the key's name and its length byte, 4 for the value's length, 4 for the value. The
// s suffix is needed, as a plain literal would end at its first zero byte.
const std::string kProgram = kProgramName + "\x0d\0\0\0"
                                            "\4Time\4\0\0\0\x78\x56\x34\x12"s;
// 0x18 is 24: Lang takes 5 + 4 + 7 = 16 bytes and a takes 2 + 4 + 2 = 8. The whole section has 39
// + 4 + 24 = 67 bytes, which the offsets into it below count on.
const std::string kWindow = kWindowName + "\x18\0\0\0"
                                          "\4Lang\7\0\0\0English"
                                          "\1a\2\0\0\0\1\2"s;

std::string U32(size_t value)
{
    return std::string(AsChars(ByteWriter().U32LE(value).Data()));
}

// The main window's section with a "List" among its keys.
std::string WindowWith(const std::string& list)
{
    // The keys stand in the order in which the service writes them, so that a file without damage
    // comes back byte for byte.
    const std::string body = "\4Lang\7\0\0\0English\4List"s + U32(list.size()) + list + "\1a\2\0\0\0\1\2"s;
    return kWindowName + U32(body.size()) + body;
}

std::string FromByte(size_t at)
{
    return "from byte " + std::to_string(at) + " on";
}

const std::string kInList = "in \"List\" of section {5CA0CBC1-999A-4EA2-8B44-F8F67D7F8EBE}";

struct SettingsFile : testing::Test {
    std::string Saved() const { return std::string(AsChars(folder.Read("settings.ryv"))); }

    // Reads the main window's "List" on the way, as its owner would: a list of lists.
    std::string LoadAndSave(const std::string& file)
    {
        folder.Write("settings.ryv", file);
        {
            // The end of this block destroys the service, which writes the file that Saved() then
            // reads.
            CSettingsService service(bus);
            const StoredList stored(&service, kMainWindowGuid, u"List");
            // Damage inside a value is found only when the value is read as a list, so both levels
            // are read here.
            for (const CNamedField& field : stored.Read())
                stored.Read(field.GetData());
        }
        return Saved();
    }

    ProgramFolder folder;
    CServicesManager bus;
};

TEST_F(SettingsFile, LoadsAndSavesTheSameBytesForTheUserAlone)
{
    EXPECT_EQ(LoadAndSave(kProgram + kWindow), kProgram + kWindow);
    EXPECT_EQ(fs::status(folder.Path() / "settings.ryv").permissions(), fs::perms(0600));

    const CSettingsService service(bus);
    ISettingsService& settings = *bus.GetService<ISettingsService>();
    EXPECT_EQ(settings.GetInt32(kBusGuid, u"Time"), 0x12345678u);
    // The getters do not insist on the stored size. A smaller one takes the low byte of the four,
    // 0x78; a larger one finds just two bytes under a and gives 0. The missing key gives nullopt,
    // and A is missing because case counts in names.
    EXPECT_EQ(settings.GetInt8(kBusGuid, u"Time"), 0x78);
    EXPECT_EQ(settings.GetString(kMainWindowGuid, u"Lang"), u"English");
    EXPECT_EQ(settings.GetInt32(kMainWindowGuid, u"a"), 0u);
    EXPECT_EQ(settings.GetInt16(kMainWindowGuid, u"A"), std::nullopt);
}

TEST_F(SettingsFile, IsWrittenSortedWithTheLastValues)
{
    {
        // Sections and keys are set in the reverse of the order expected in the file, where L
        // sorts before a. The long string under a must leave no trace once two bytes replace it.
        CSettingsService settings(bus);
        settings.SetString(kMainWindowGuid, u"a", std::u16string(300, u'x'));
        settings.SetInt16(kMainWindowGuid, u"a", 0x0201);
        settings.SetString(kMainWindowGuid, u"Lang", u"English");
        settings.SetInt32(kBusGuid, u"Time", 0x12345678);
    }
    EXPECT_EQ(Saved(), kProgram + kWindow);
}

TEST_F(SettingsFile, KeepsWhatDamageLeftWholeAndTheDamagedFileBeside)
{
    // A name of one byte, 0xff, which occurs in no UTF-8 text, and an empty value.
    const std::string badName = kProgram + WindowWith("\1\xff" + U32(0));
    // An empty name whose value is an inner list of 7 bytes: 1 + 2 for the bad name and 4 for the
    // length 0.
    const std::string badNameDeeper = kProgram + WindowWith("\0"s + U32(7) + "\2a\xff" + U32(0));
    // Again 7 bytes, but 1 + 1 + 4 leave only one for a value that claims two.
    const std::string cutDeeper = kProgram + WindowWith("\0"s + U32(7) + "\1a" + U32(2) + "x");
    // Byte 39 of a section is the low byte of its length, so substr(40) goes on behind a changed
    // one and substr(43) gives the keys alone. A wrong length can still fit the file: 0x4d is 77,
    // and 13 + 67 = 80 bytes follow it, yet the window's section is found inside them. A section
    // whose keys do not fill it exactly stays, but empty, while a key with a bad name is dropped
    // alone.
    const struct {
        const char* what;
        std::string file, kept;
        std::string told;
    } cases[] = {
        {"a cut section", kProgram + kWindow.substr(0, 50), kProgram, FromByte(kProgram.size())},
        {"a length of 4 GB", kProgram + kWindowName + "\xff\xff\xff\xff", kProgram, FromByte(kProgram.size())},
        {"a section's length one longer", kProgram + kWindowName + "\x19" + kWindow.substr(40), kProgram,
         FromByte(kProgram.size())},
        {"stray bytes in a section", kProgramName + "\x09\0\0\0\1k\0\0\0\0xyz"s + kWindow,
         kProgramName + "\0\0\0\0"s + kWindow, FromByte(0)},
        {"the first section's length one shorter", kProgramName + "\x0c" + kProgram.substr(40) + kWindow,
         kProgramName + "\0\0\0\0"s + kWindow, FromByte(0)},
        {"the first section's length far longer", kProgramName + "\x4d" + kProgram.substr(40) + kWindow,
         kProgramName + "\0\0\0\0"s + kWindow, FromByte(0)},
        {"rubbish between sections", kProgram + "\x26{rubbish" + kWindow, kProgram + kWindow,
         FromByte(kProgram.size())},
        {"a section twice", kProgram + kProgramName + "\x0a\0\0\0\4Time\1\0\0\0x"s, kProgram,
         FromByte(kProgram.size())},
        {"a key's name that is not UTF-8",
         kProgram + kWindowName +
             "\x26\0\0\0\x08"
             "Alert\xffOn\1\0\0\0\1"s +
             kWindow.substr(43),
         kProgram + kWindow, FromByte(kProgram.size())},
        {"a section's name that is not UTF-8", kProgram + kWindow.substr(0, 37) + "\xc5" + kWindow.substr(38), kProgram,
         FromByte(kProgram.size())},
        // The cut falls where the last key begins, so that the key stands on its own between two sections.
        {"a section's length short by its last key",
         kWindowName + "\x10\0\0\0\4Lang\7\0\0\0English\3Abc\0\0\0\0"s + kProgram,
         kProgram + kWindowName + "\x10\0\0\0\4Lang\7\0\0\0English"s, FromByte(kWindowName.size() + 20)},
        // Their reader finds these, and the file keeps them as they are.
        {"a name in a value's list that is not UTF-8", badName, badName, kInList},
        {"a name in a list nested deeper", badNameDeeper, badNameDeeper, kInList},
        {"a record cut in a list nested deeper", cutDeeper, cutDeeper, kInList},
        {"a name in a value's list, and rubbish after it", badName + "rubbish", badName,
         FromByte(badName.size()) + " and " + kInList},
    };
    for (const auto& [what, file, kept, told] : cases) {
        SCOPED_TRACE(what);
        // Otherwise the copy of the case before would hold the name that this case looks under.
        fs::remove(folder.Path() / "settings.ryv.damaged");
        testing::internal::CaptureStderr();
        EXPECT_EQ(LoadAndSave(file), kept);
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::string(AsChars(folder.Read("settings.ryv.damaged"))), file);
        EXPECT_NE(error.find("did not load whole, being damaged " + told + ". What"), std::string::npos) << error;
        EXPECT_NE(error.find("kept as " + (folder.Path() / "settings.ryv.damaged").string()), std::string::npos);
    }

    // A second save has nothing more to keep, and a whole file nothing at all.
    fs::remove(folder.Path() / "settings.ryv.damaged");
    // Nobody reads the list this time, so the bad name that the last case left in the file goes
    // unnoticed and makes no copy.
    CSettingsService{bus};
    EXPECT_EQ(LoadAndSave(kProgram + kWindow), kProgram + kWindow);
    // The 12 bytes are two inner records of 1 + 1 + 4 each. A single zero byte is a valid name.
    const std::string lists = kProgram + WindowWith("\0"s + U32(12) + "\1a" + U32(0) + "\1\0"s + U32(0));
    EXPECT_EQ(LoadAndSave(lists), lists);
    // Where nothing at all loads, the file is left as it is, and no copy is made.
    EXPECT_EQ(LoadAndSave("rubbish"), "rubbish");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(SettingsFile, DamageFoundAgainInTheSameBytesIsKeptOnce)
{
    // The reader finds these lists damaged at every start, and the file keeps their bytes as they are.
    const std::string badName = kProgram + WindowWith("\1\xff" + U32(0));
    const std::string cut = kProgram + WindowWith("\0"s + U32(7) + "\1a" + U32(2) + "x");
    const auto copies = [&] {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            names.insert(entry.path().filename().string());
        names.erase("settings.ryv");
        return names;
    };
    const struct {
        const char* what;
        std::string file;
        std::set<std::string> copies;
        std::string keptAs;
    } starts[] = {
        {"first", badName, {"settings.ryv.damaged"}, "settings.ryv.damaged"},
        {"again", badName, {"settings.ryv.damaged"}, "settings.ryv.damaged"},
        {"other damage", cut, {"settings.ryv.damaged", "settings.ryv.damaged-2"}, "settings.ryv.damaged-2"},
        {"the first again", badName, {"settings.ryv.damaged", "settings.ryv.damaged-2"}, "settings.ryv.damaged"},
    };
    for (const auto& [what, file, expected, keptAs] : starts) {
        SCOPED_TRACE(what);
        testing::internal::CaptureStderr();
        EXPECT_EQ(LoadAndSave(file), file);
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(copies(), expected);
        // The line break closes the name, since settings.ryv.damaged is also how
        // settings.ryv.damaged-2 begins.
        EXPECT_NE(error.find("kept as " + (folder.Path() / keptAs).string() + "\n"), std::string::npos) << error;
    }

    // Copies that were deleted in between leave a free name in front of the one that holds the same bytes.
    fs::remove(folder.Path() / "settings.ryv.damaged");
    EXPECT_EQ(LoadAndSave(cut), cut);
    EXPECT_EQ(copies(), std::set<std::string>{"settings.ryv.damaged-2"});
}

// Where no copy can be kept, or the new file cannot be written beside the copy, the damaged file stays as it was,
// alone, and nothing says that what loaded was saved.
TEST_F(SettingsFile, ADamagedFileStaysAloneWhenItCannotBeKeptAndReplaced)
{
    // 56 + 50 = 106 bytes, of which the 56 of the program's section load.
    const std::string file = kProgram + kWindow.substr(0, 50);
    const struct {
        const char* what;
        size_t largestFile;
        size_t added;
    } cases[] = {
        // Room for what loaded, which is smaller than the damaged file.
        {"no copy", kProgram.size(), 0},
        // Room for the copy and for what is told, but not for a value added.
        {"no new file", 1 << 16, 1 << 20},
    };
    for (const auto& [what, largestFile, added] : cases) {
        SCOPED_TRACE(what);
        folder.Write("settings.ryv", file);
        testing::internal::CaptureStderr();
        {
            // Declared before the service, so destroyed after it: the limit must still hold when
            // the service saves in its destructor.
            const FullDisk disk(largestFile);
            CSettingsService settings(bus);
            if (added > 0)
                settings.SetData(kBusGuid, u"Large", Bytes(added));
        }
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Saved(), file);
        // Neither a copy nor a half-written new file remains.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
        EXPECT_EQ(error.find("is saved"), std::string::npos) << error;
    }
}

TEST_F(SettingsFile, SurvivesAFullDisk)
{
    folder.Write("settings.ryv", kProgram);
    testing::internal::CaptureStderr();
    {
        const FullDisk disk(1000);
        // The temporary service saves at the end of this statement, while files are still limited
        // to 1000 bytes and the value alone has 2000.
        CSettingsService(bus).SetData(kBusGuid, u"Large", Bytes(2000));
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("File too large"), std::string::npos);
    EXPECT_EQ(Saved(), kProgram);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(SettingsFile, IsNotReplacedWhenItCouldNotBeOpened)
{
    // Unlike missing permissions, a link to a disk that is not there stops root too.
    fs::create_symlink("elsewhere/settings.ryv", folder.Path() / "settings.ryv");
    CSettingsService(bus).SetInt8(kBusGuid, u"Default", 1);
    // A new file renamed over this path would have put a plain file in the link's place.
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "settings.ryv"));
}

} // namespace
