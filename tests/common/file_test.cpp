#include "common/file.h"
#include "tests/support/test.h"

namespace {

TEST(File, CreateOpenAndReplaceDiffer)
{
    const ProgramFolder folder;
    CRyvFile file(GetAppDir() + u"файл", CRyvFile::Mode::ReadWrite);
    EXPECT_FALSE(file.Open());
    EXPECT_FALSE(file.Write(AsBytes("x")));
    ASSERT_TRUE(file.Create() && file.Write(AsBytes("abcde")));
    EXPECT_FALSE(file.Create());

    ASSERT_TRUE(file.Open() && file.Seek(CRyvFile::SeekType::End, -3));
    uint8_t buffer[4];
    EXPECT_EQ(file.Read(buffer), 3u);
    EXPECT_EQ(file.Read(buffer), 0u);
    EXPECT_EQ(folder.Read("файл"), ToBytes(AsBytes("abcde")));

    ASSERT_TRUE(file.Replace());
    EXPECT_EQ(file.Size(), 0);
}

TEST(File, AWriteThatFitsInPartFails)
{
    const ProgramFolder folder;
    CRyvFile file(GetAppDir() + u"file", CRyvFile::Mode::Write);
    ASSERT_TRUE(file.Create());
    const FullDisk disk(3);
    EXPECT_FALSE(file.Write(AsBytes("abcde")));
}

TEST(Folder, ListsWhatIsAskedFor)
{
    const ProgramFolder folder;
    folder.Write("file", "");
    ASSERT_TRUE(platform::MakeFolder(GetAppDir() + u"sub/deeper"));
    using Names = CRyvArray<CRyvString>;
    EXPECT_EQ(CRyvFileSystem::GetDirectoryFiles(GetAppDir(), CRyvFileSystem::kFolders), Names{u"sub"});
    EXPECT_EQ(CRyvFileSystem::GetDirectoryFiles(GetAppDir(), CRyvFileSystem::kFiles), Names{u"file"});
    EXPECT_EQ(CRyvFileSystem::GetDirectoryFiles(GetAppDir() + u"none/", CRyvFileSystem::kFiles), Names{});
}

TEST(Folder, MasksIgnoreCase)
{
    const struct {
        std::u16string_view name, mask;
        bool matches;
    } cases[] = {{u"Ding.WAV", u"*.wav", true}, {u"a.wav.txt", u"*.wav", false}, {u"a.wav.wav", u"*.wav", true},
                 {u"Яма", u"я?а*", true},       {u"plain", u"*.*", true},        {u"ab", u"a", false}};
    for (const auto& [name, mask, matches] : cases)
        EXPECT_EQ(platform::MatchesMask(name, mask), matches) << platform::ToUtf8(name);
}

TEST(AppDir, IsTheExecutablesFolder)
{
    EXPECT_TRUE(GetAppDir().EndsWith(u"/"));
    EXPECT_TRUE(platform::PathExists(GetAppDir() + u"common_test"));
}

} // namespace
