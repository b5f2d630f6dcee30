#include "platform/file.h"

#include "platform/code_page.h"
#include "tests/support/test.h"

#include <fstream>
#include <tuple>

namespace {

using platform::KeepDamagedCopy;
using namespace std::string_literals;

// Copies of the damage in "file", a file in a folder of its own.
class DamagedCopies : public testing::Test {
protected:
    std::u16string PathOf(const std::string& name) const { return platform::FromUtf8((folder.Path() / name).native()); }

    // Where the copy of the bytes is, and whether it was made now.
    std::tuple<std::string, bool> Keep(ByteSpan bytes) const
    {
        const std::optional<platform::DamagedCopy> copy = KeepDamagedCopy(PathOf("file"), bytes);
        if (!copy)
            return {"none", false};
        return {std::filesystem::path(platform::ToUtf8(copy->path)).filename(), copy->made};
    }

    ProgramFolder folder;
    const Bytes damage = FromHex("0102 0304");
    const Bytes otherDamage = FromHex("0506");
};

// The bytes behind a link are elsewhere, and may go with no word to us; so a link is no copy, whatever it points to.
TEST_F(DamagedCopies, ALinkThatLeadsToTheSameBytesIsNoCopy)
{
    const TempFolder elsewhere;
    std::ofstream(elsewhere.Path() / "damage", std::ios::binary) << AsChars(damage);
    std::filesystem::create_symlink(elsewhere.Path() / "damage", folder.Path() / "file.damaged-5");
    std::filesystem::create_symlink(elsewhere.Path(), folder.Path() / "file.damaged-3");

    EXPECT_EQ(Keep(damage), std::tuple("file.damaged"s, true));
    EXPECT_EQ(folder.Read("file.damaged"), damage);
    EXPECT_EQ(Keep(damage), std::tuple("file.damaged"s, false));
}

// A copy is found where the folder can be written and not listed, and not made once more at each start.
TEST_F(DamagedCopies, AreFoundInAFolderThatCannotBeListed)
{
    ASSERT_EQ(Keep(otherDamage), std::tuple("file.damaged"s, true));
    ASSERT_EQ(Keep(damage), std::tuple("file.damaged-2"s, true));
    // Copies are deleted by hand, so the first free name tells nothing of the names after it.
    std::filesystem::remove(folder.Path() / "file.damaged");

    std::filesystem::permissions(folder.Path(),
                                 std::filesystem::perms::owner_write | std::filesystem::perms::owner_exec);
    {
        const BoundByPermissions bound;
        std::error_code listing;
        std::filesystem::directory_iterator(folder.Path(), listing);
        EXPECT_TRUE(listing) << "the folder can be listed";

        EXPECT_EQ(Keep(damage), std::tuple("file.damaged-2"s, false));
        EXPECT_EQ(Keep(otherDamage), std::tuple("file.damaged"s, true));
    }
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(folder.Read("file.damaged"), otherDamage);
    EXPECT_EQ(folder.Read("file.damaged-2"), damage);
}

} // namespace
