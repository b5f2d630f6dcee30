#include "app/msgwnd/history/history_file.h"

#include "app/ui/global_settings.h"
#include "sdk/skin_image.h"
#include "tests/support/test.h"

namespace {

using enum HistoryResult;

constexpr size_t kRecordsStart = 44 + 6 + 6;
constexpr size_t kRecordSize = 6 + 8 + 8 + 7 + 4 + 1; // with a text of one letter

class History : public testing::Test {
protected:
    History() { options.HistSaveHist = true; }

    HistoryResult Append(const CRyvString& text, MessageDirection direction = MessageDirection::Received)
    {
        return CHistoryFile::AppendMessage(contact, options, direction, CRyvTime(0x01020304), text);
    }

    CRyvString Texts(size_t count = SIZE_MAX)
    {
        CRyvArray<MessageLine> lines;
        CHistoryFile::ReadLast(contact, u"I", count, lines);
        CRyvString texts;
        for (const MessageLine& line : lines)
            texts += line.text;
        return texts;
    }

    // The bytes of a fresh file with a message for each letter.
    Bytes FileOf(const CRyvString& letters)
    {
        CHistoryFile::Delete(contact);
        for (int i = 0; i < letters.GetLength(); ++i)
            Append(letters[i]);
        return Read();
    }

    Bytes Read() const { return folder.Read("History/Tuk_1_bob.rhf"); }
    void Write(ByteSpan bytes) const { folder.Write("History/Tuk_1_bob.rhf", bytes); }

    ProgramFolder folder;
    HistoryContact contact{u"Tuk", u"1", u"bob", u"Bob", true};
    CHistorySettings options{};
};

TEST_F(History, StoresTheFormatToTheByte)
{
    EXPECT_EQ(Append(u"Я", MessageDirection::Sent), Done);
    contact.alias = u"Robert";
    EXPECT_EQ(Append(u""), Done);
    EXPECT_EQ(Read(), FromHex("524846 01 00000044 0000000000000000000000000000000000000000000000000000"
                              "00000002 00000002 0001  0004 626f6200  0004 426f6200"
                              "0001 0000001d 00010004 00000001 00020004 01020304 00030003 010001 00040002 d0af"
                              "0001 0000001b 00010004 00000002 00020004 01020304 00030003 000001 00040000"));

    CRyvArray<MessageLine> lines;
    ASSERT_EQ(CHistoryFile::ReadAll(contact, u"Me", lines), Done);
    ASSERT_EQ(lines.GetCount(), 2);
    EXPECT_EQ(std::tuple(lines[0].kind, lines[0].stateIcon, lines[0].name, lines[0].text),
              std::tuple(LineKind::Outgoing, int{SkinImage::MessageOut}, u"Me", u"Я"));
    EXPECT_EQ(std::tuple(lines[1].kind, lines[1].stateIcon, lines[1].name, lines[1].timeText),
              std::tuple(LineKind::Incoming, int{SkinImage::MessageIn}, u"Robert",
                         u"(" + CRyvTime(0x01020304).ToString(u"%c") + u")"));
}

TEST_F(History, ReadsTheLastRecords)
{
    FileOf(u"abc");
    EXPECT_EQ(Texts(0), u"");
    EXPECT_EQ(Texts(2), u"bc");
    EXPECT_EQ(Texts(9), u"abc");
    EXPECT_TRUE(CHistoryFile::Delete(contact));
    EXPECT_EQ(Texts(), u"");
}

TEST_F(History, SavesOnlyWhatTheOptionsAllow)
{
    const struct {
        bool save, saveNotInList, inList, stored;
    } cases[] = {
        {true, false, true, true}, {true, false, false, false}, {true, true, false, true}, {false, true, true, false}};
    for (const auto& [save, saveNotInList, inList, stored] : cases) {
        options.HistSaveHist = save;
        options.HistSaveNotInList = saveNotInList;
        contact.inList = inList;
        EXPECT_EQ(Append(u"a"), Done);
        EXPECT_EQ(CHistoryFile::Delete(contact), stored);
    }
}

TEST_F(History, ALongTextIsCutAtACharacter)
{
    Append(std::u16string(32'770, u'Я'));
    Append(u"!");
    EXPECT_EQ(Texts(), std::u16string(32'767, u'Я') + u"!");
}

TEST_F(History, NoNameLeadsOutOfTheFolder)
{
    contact.contactName = u"../../x\\%\n я@b.c";
    EXPECT_TRUE(CHistoryFile::GetPath(contact).EndsWith(u"/History/Tuk_1_..%2F..%2Fx%5C%25%0A я@b.c.rhf"));

    for (const CRyvString last : {u"a", u"b"}) {
        contact.contactName = CRyvString(std::u16string(300, u'я')) + last;
        EXPECT_EQ(Append(last), Done);
        EXPECT_EQ(Texts(), last);
    }
}

TEST_F(History, AFileThatIsNotUnderstoodIsLeftAlone)
{
    Bytes otherVersion = FileOf(u"a");
    const Bytes cutInHeader(otherVersion.begin(), otherVersion.begin() + 43);
    const Bytes cutInAlias(otherVersion.begin(), otherVersion.begin() + kRecordsStart - 1);
    otherVersion[3] = 2;
    const std::pair<Bytes, HistoryResult> cases[] = {
        {otherVersion, UnknownVersion}, {cutInHeader, DamagedHeader}, {cutInAlias, DamagedHeader}};
    for (const auto& [bytes, result] : cases) {
        Write(bytes);
        EXPECT_EQ(Append(u"b"), result);
        EXPECT_EQ(Texts(), u"");
        EXPECT_EQ(Read(), bytes);
    }
}

TEST_F(History, ACutFileKeepsItsWholeRecordsAndGoesOn)
{
    const CRyvString letters = u"abc";
    const Bytes whole = FileOf(letters);
    for (size_t size = kRecordsStart; size < whole.size(); ++size) {
        Write(ByteSpan(whole).first(size));
        const CRyvString kept = letters.Left((size - kRecordsStart) / kRecordSize);
        ASSERT_EQ(Texts(), kept);
        ASSERT_EQ(Texts(1), kept[kept.GetLength() - 1]);
        Append(u"z");
        ASSERT_EQ(Texts(), kept + u"z");
        ASSERT_EQ(ByteReader(ByteSpan(Read()).subspan(34)).U32(), kept.GetLength() + 1u);
    }
}

TEST_F(History, WhatACrashLeftDoesNotSpoilTheNextAppend)
{
    const Bytes counted = FileOf(u"a");
    const Bytes next = FileOf(u"ab");
    const ByteSpan record = ByteSpan(next).last(kRecordSize);
    const Bytes zeros(kRecordSize);
    const std::pair<ByteSpan, CRyvString> cases[] = {
        {record.first(3), u"az"}, {record.first(20), u"az"}, {zeros, u"az"}, {record, u"abz"}};
    for (const auto& [leftover, letters] : cases) {
        const Bytes expected = FileOf(letters);
        Write(ByteWriter().Bytes(counted).Bytes(leftover).Data());
        EXPECT_EQ(Append(u"z"), Done);
        EXPECT_EQ(Read(), expected);
    }
}

TEST_F(History, AFailedAppendChangesNothing)
{
    {
        const FullDisk full(20);
        EXPECT_EQ(Append(u"x"), WriteFailed);
    }
    EXPECT_EQ(Append(u"a"), Done);
    const Bytes before = Read();
    {
        const FullDisk full(before.size() + 10);
        EXPECT_EQ(Append(u"x"), WriteFailed);
    }
    EXPECT_EQ(Read(), before);
}

TEST_F(History, ARecordWithoutItsFieldsIsPassedOver)
{
    Bytes bytes = FileOf(u"abc");
    bytes[kRecordsStart + kRecordSize + 15] = 9; // the type of the second record's time
    Write(bytes);
    EXPECT_EQ(Texts(), u"ac");
}

} // namespace
