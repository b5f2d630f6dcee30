#include "app/msgwnd/history/history_file.h"

#include "app/msgwnd/history/history_format.h"
#include "app/ui/global_settings.h"
#include "sdk/skin_image.h"
#include "tests/support/bytes_read.h"
#include "tests/support/heap_peak.h"
#include "tests/support/test.h"

#include <map>
#include <tuple>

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
    // Another program's write, of which ours knows nothing.
    void Write(ByteSpan bytes)
    {
        CHistoryFile::Delete(contact);
        folder.Write("History/Tuk_1_bob.rhf", bytes);
    }
    // The names of the files beside the history.
    std::vector<std::string> Others() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "History")) {
            if (entry.path().filename() != "Tuk_1_bob.rhf")
                names.push_back(entry.path().filename());
        }
        std::ranges::sort(names);
        return names;
    }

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

// Bytes that this program did not write: some other program's, or damage.
Bytes Damaged(Bytes bytes, size_t at, uint8_t bits)
{
    bytes[at] ^= bits;
    return bytes;
}

Bytes Without(const Bytes& bytes, size_t from, size_t to)
{
    Bytes rest(bytes.begin(), bytes.begin() + from);
    rest.insert(rest.end(), bytes.begin() + to, bytes.end());
    return rest;
}

// The text whose UTF-8 form is these bytes, of which none is above 0x7F.
CRyvString TextOf(ByteSpan bytes)
{
    CRyvString text;
    for (const uint8_t byte : bytes)
        text += static_cast<char16_t>(byte);
    return text;
}

// The file with a header that counts all of the bytes behind its names as records.
Bytes Counted(Bytes file)
{
    const Bytes recordsSize = ByteWriter().U32(file.size() - kRecordsStart).Take();
    std::ranges::copy(recordsSize, file.begin() + 4);
    return file;
}

// A record that another program could write: whole, and longer than any of ours. Its first entry begins with the
// bytes given.
Bytes LongRecord(ByteSpan inside = {})
{
    ByteWriter body;
    body.U16(9).U16(40'000).Bytes(inside).Zeros(40'000 - inside.size());
    body.U16(9).U16(40'000).Zeros(40'000);
    return ByteWriter().U16(1).U32(body.Size()).Bytes(body.Data()).Take();
}

Bytes Inserted(const Bytes& bytes, size_t at, ByteSpan inserted, int times = 1)
{
    ByteWriter file;
    file.Bytes(ByteSpan(bytes).first(at));
    for (int i = 0; i < times; ++i)
        file.Bytes(inserted);
    return file.Bytes(ByteSpan(bytes).subspan(at)).Take();
}

TEST_F(History, DamageCostsOnlyTheDamagedMessages)
{
    const CRyvString letters = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
    const Bytes whole = FileOf(letters);
    const auto recordAt = [](size_t number) { return kRecordsStart + number * kRecordSize; };
    const CRyvString withoutE = letters.Left(4) + letters.Substring(5);
    const Bytes longRecord = LongRecord();
    const auto longBytes = [&](size_t at, size_t count) {
        return "bytes " + std::to_string(at) + " to " + std::to_string(at + count * longRecord.size() - 1) + " hold ";
    };
    const struct {
        const char* what;
        Bytes file;
        CRyvString kept;
        std::string told;
    } cases[] = {
        {"the size of the fifth record, low", Damaged(whole, recordAt(4) + 5, 0x08), withoutE, "bytes 192 to 225 hold"},
        {"the size of the fifth record, high", Damaged(whole, recordAt(4) + 2, 0x80), withoutE, "bytes 192 to 225 "},
        {"the version", Damaged(whole, 3, 0x40), letters, "byte 3, its version, is 65"},
        {"the length of the name, longer", Damaged(whole, 45, 0x20), letters, "names at bytes 44 on"},
        {"the length of the name, beyond the end", Damaged(whole, 44, 0x40), letters, "names at bytes 44 on"},
        {"the length of the alias, shorter", Damaged(whole, 51, 0x04), letters, "names at bytes 44 on"},
        {"bytes lost in the middle", Without(whole, recordAt(9) + 10, recordAt(11) + 20),
         letters.Left(9) + letters.Substring(12), "bytes 362 to 385 hold"},
        {"the end cut off", ToBytes(ByteSpan(whole).first(recordAt(30) + 7)), letters.Left(30), "before the 1416 that"},
        {"a cut header", ToBytes(ByteSpan(whole).first(43)), u"", "its header is cut short at byte 43"},
        {"a first record longer than ours", Counted(Inserted(whole, kRecordsStart, longRecord)), letters,
         longBytes(kRecordsStart, 1) + "a record longer than any that this program writes"},
        {"records longer than ours", Counted(Inserted(whole, recordAt(20), longRecord, 3)), letters,
         longBytes(recordAt(20), 3) + "3 records longer than any that this program writes"},
        // The message in its text is kept, so its bytes are not damage, and the record is not named as a whole.
        {"a record longer than ours with one of ours in its text",
         Counted(Inserted(whole, kRecordsStart, LongRecord(ByteSpan(FileOf(u"0")).last(kRecordSize)))), u"0" + letters,
         "Tuk_1_bob.rhf: bytes 56 to 65 hold no whole message; bytes 100 to 80069 hold no whole message. The file"},
    };
    for (const auto& [what, file, kept, told] : cases) {
        SCOPED_TRACE(what);
        for (const auto& other : Others())
            std::filesystem::remove(folder.Path() / "History" / other);
        const Bytes expected = FileOf(kept + u"!");

        Write(file);
        EXPECT_EQ(Texts(), kept);
        EXPECT_EQ(Texts(3), kept.Substring(std::max(kept.GetLength() - 3, 0)));
        testing::internal::CaptureStderr();
        EXPECT_EQ(Append(u"!"), Done);
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_NE(error.find("Tuk_1_bob.rhf: "), std::string::npos) << error;
        EXPECT_NE(error.find(told), std::string::npos) << error;
        EXPECT_NE(error.find("kept as " + (folder.Path() / "History/Tuk_1_bob.rhf.damaged").string()),
                  std::string::npos)
            << error;

        // The new file is as if the messages that could be read had come one by one, and the old bytes are beside it.
        EXPECT_EQ(Read(), expected);
        EXPECT_EQ(Others(), std::vector<std::string>{"Tuk_1_bob.rhf.damaged"});
        EXPECT_EQ(folder.Read("History/Tuk_1_bob.rhf.damaged"), file);
        EXPECT_EQ(Append(u"?"), Done);
        EXPECT_EQ(Texts(), kept + u"!?");
    }
}

// Other damage is kept beside the first, and the same damage found again is kept already.
TEST_F(History, DamageIsKeptBesideOtherDamageAndOnlyOnce)
{
    Bytes bytes = FileOf(u"ab");
    const struct {
        uint8_t version;
        const char* copy;
    } cases[] = {{2, "Tuk_1_bob.rhf.damaged"}, {3, "Tuk_1_bob.rhf.damaged-2"}, {2, "Tuk_1_bob.rhf.damaged"}};
    for (const auto& [version, copy] : cases) {
        SCOPED_TRACE(copy);
        bytes[3] = version;
        Write(bytes);
        testing::internal::CaptureStderr();
        EXPECT_EQ(Append(u"c"), Done);
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_NE(error.find("kept as " + (folder.Path() / "History" / copy).string() + ","), std::string::npos)
            << error;
        EXPECT_EQ(folder.Read(std::filesystem::path("History") / copy), bytes);
    }
    EXPECT_EQ(Others(), (std::vector<std::string>{"Tuk_1_bob.rhf.damaged", "Tuk_1_bob.rhf.damaged-2"}));
    EXPECT_EQ(Texts(), u"abc");
}

// A name that fills what a folder allows leaves no room for the suffixes of the files beside it, and yet its messages
// must be stored after damage as after any other.
TEST_F(History, ADamagedFileOfALongNameIsKeptBesideToo)
{
    contact.contactName = CRyvString(std::u16string(300, u'я'));
    const std::filesystem::path path = CHistoryFile::GetPath(contact).ToUtf8();
    for (const char16_t* letter : {u"a", u"b"})
        Append(letter);
    const Bytes whole = folder.Read(path);
    ASSERT_FALSE(whole.empty());
    std::map<std::string, Bytes> damaged;
    // The same damage as the first again is kept in the first copy.
    for (const auto& [letter, version, suffix] :
         {std::tuple{u"c", 2, ".damaged"}, std::tuple{u"d", 3, ".damaged-2"}, std::tuple{u"e", 2, ".damaged"}}) {
        Bytes bytes = whole;
        bytes[3] = version;
        folder.Write(path, bytes);
        EXPECT_EQ(Append(letter), Done);
        damaged[suffix] = bytes;
    }
    EXPECT_EQ(Texts(), u"abe");

    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
        if (entry.path() != path)
            copies.push_back(entry.path());
    }
    ASSERT_EQ(copies.size(), 2u);
    for (const auto& [suffix, bytes] : damaged) {
        const auto copy =
            std::ranges::find_if(copies, [&](const auto& copy) { return copy.string().ends_with(suffix); });
        ASSERT_NE(copy, copies.end()) << suffix;
        EXPECT_LE(copy->filename().string().size(), 255u);
        EXPECT_EQ(folder.Read(*copy), bytes);
    }
}

TEST_F(History, ADamagedFileStaysAsItWasWhenNoCopyCanBeKept)
{
    // Its bytes that hold no message make the copy larger than the new file would be, so that only the copy fails.
    const Bytes newFile = FileOf(u"abc");
    const Bytes bytes = ByteWriter().Bytes(Damaged(FileOf(u"ab"), 3, 1)).Bytes(Bytes(1000, 0xFF)).Take();
    Write(bytes);
    {
        const FullDisk full(newFile.size() + 100);
        EXPECT_EQ(Append(u"c"), WriteFailed);
    }
    EXPECT_EQ(Read(), bytes);
    EXPECT_EQ(Others(), std::vector<std::string>{});
}

// Where the new file cannot be written, the damaged file stays as it was, and beside it only a copy kept before: one
// made just now is gone again.
TEST_F(History, AFailedWriteLeavesTheFileAndOnlyTheCopyKeptBefore)
{
    Bytes bytes = FileOf(u"ab");
    bytes[3] = 2;
    for (const bool keptBefore : {false, true}) {
        SCOPED_TRACE(keptBefore ? "kept before" : "made now");
        for (const auto& other : Others())
            std::filesystem::remove(folder.Path() / "History" / other);
        if (keptBefore) {
            Write(bytes);
            EXPECT_EQ(Append(u"c"), Done);
        }
        Write(bytes);
        {
            // The copy fits, and the new file, a message longer, does not.
            const FullDisk full(bytes.size());
            EXPECT_EQ(Append(u"c"), WriteFailed);
        }
        EXPECT_EQ(Read(), bytes);
        EXPECT_EQ(Others(),
                  keptBefore ? std::vector<std::string>{"Tuk_1_bob.rhf.damaged"} : std::vector<std::string>{});
        for (const auto& copy : Others())
            EXPECT_EQ(folder.Read("History/" + copy), bytes);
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

TEST_F(History, TheLastRecordsAreReadFromTheEnd)
{
    constexpr int kRecords = 20'000;
    std::vector<CRyvString> texts;
    for (int i = 0; i < kRecords; ++i) {
        texts.push_back(CRyvString(i));
        Append(texts.back());
    }
    const uint64_t before = BytesRead();
    EXPECT_EQ(Texts(3), texts[kRecords - 3] + texts[kRecords - 2] + texts[kRecords - 1]);
    EXPECT_LT(BytesRead() - before, 4 * rhf::RhfRecord::kLongestOwn);
}

TEST_F(History, ADamagedFileIsReadOnceInLittleMemory)
{
    // Files that this program never writes, of many records: some whose records give no line, as each holds its id
    // and no time, flags or text, and some whose texts end in what looks like a record. In the last, records in texts
    // are followed by enough that give no line for the end to be read in several pieces before the doubt comes up:
    // the walk from the front must then stop where the read from the end began, for those pieces are gone.
    constexpr size_t kSize = 8 << 20;
    const Bytes sound = FileOf(u"a");
    const auto withoutLines = [](ByteWriter& file, size_t size) {
        while (file.Size() < size)
            file.U16(1).U32(8).U16(1).U16(4).U32(7);
    };
    ByteWriter noLines, recordsInTexts;
    withoutLines(noLines.Bytes(sound), kSize);
    recordsInTexts.Bytes(sound);
    const CRyvString inside = TextOf(rhf::SerializeRecord(2, {MessageDirection::Sent, CRyvTime(5), u"inside"}));
    for (int i = 0; recordsInTexts.Size() < kSize; ++i)
        recordsInTexts.Bytes(rhf::SerializeRecord(2, {MessageDirection::Sent, CRyvTime(5), CRyvString(i) + inside}));
    ByteWriter textsThenNoLines;
    withoutLines(textsThenNoLines.Bytes(recordsInTexts.Data()), kSize + (1 << 20));
    const std::pair<const char*, Bytes> cases[] = {
        {"records that give no line", Counted(noLines.Take())},
        {"records in texts", Counted(recordsInTexts.Take())},
        {"records in texts, then many that give no line", Counted(textsThenNoLines.Take())}};

    for (const auto& [what, file] : cases) {
        SCOPED_TRACE(what);
        Write(file);
        const CRyvString all = Texts();
        CRyvString last;
        ResetHeapPeak();
        EXPECT_LE(BytesReadBy([&] { last = Texts(3); }), file.size());
        EXPECT_LT(HeapPeak(), kSize / 8);
        EXPECT_GT(last.GetLength(), 0);
        EXPECT_TRUE(all.EndsWith(last));
    }
}

TEST_F(History, TheEndOfATextIsNotTakenForRecords)
{
    // What a peer could send, were its texts to hold zeros: a record inside a text, and one that reaches over the next.
    const Bytes inside = rhf::SerializeRecord(2, {MessageDirection::Sent, CRyvTime(0x01020304), u"inside"});
    Bytes over = rhf::SerializeRecord(2, {MessageDirection::Sent, CRyvTime(0x01020304), u""});
    over[5] += kRecordSize;
    over[over.size() - 1] = kRecordSize;
    const CRyvString cases[][2] = {{u"x", u"y" + TextOf(inside)}, {TextOf(over), u"b"}};
    for (const auto& [first, last] : cases) {
        CHistoryFile::Delete(contact);
        Append(first);
        Append(last);
        EXPECT_EQ(Texts(1), last);
        EXPECT_EQ(Texts(2), first + last);
    }
}

TEST_F(History, ARecordLongerThanOursHidesNoRecordsFromTheEnd)
{
    // Enough records before it that the end of the file is read on its own, then a record that another program
    // could have written, with an entry that holds records.
    ByteWriter file;
    file.Bytes(FileOf(u"a"));
    for (int i = 0; i < 3000; ++i)
        file.Bytes(rhf::SerializeRecord(2, {MessageDirection::Sent, CRyvTime(5), u"s"}));
    ByteWriter inside;
    while (inside.Size() < 60'000)
        inside.Bytes(rhf::SerializeRecord(2, {MessageDirection::Sent, CRyvTime(5), u"inside"}));
    ByteWriter body;
    body.U16(2).U16(4).U32(5).U16(3).U16(3).U8(0).U8(0).U8(1).U16(4).U16(4).Bytes(AsBytes(std::string_view("long")));
    body.U16(9).U16(60'000).Bytes(Bytes(60'000, 'x')).U16(9).U16(inside.Size()).Bytes(inside.Data());
    file.U16(1).U32(body.Size()).Bytes(body.Data());
    file.Bytes(rhf::SerializeRecord(2, {MessageDirection::Sent, CRyvTime(5), u"end"}));
    Write(Counted(file.Take()));

    // Its bytes are passed over as damage, by both reads.
    EXPECT_EQ(Texts(3), u"insideinsideend");
    EXPECT_TRUE(Texts().EndsWith(u"insideinsideend"));
}

TEST_F(History, RecordsInATextDoNotOvertakeTheWalkFromTheFront)
{
    // A text of records, the last of which reaches beyond it into bytes that damage left, near the end of a file
    // whose end is read on its own.
    const auto record = [](const CRyvString& text) {
        return rhf::SerializeRecord(2, {MessageDirection::Sent, CRyvTime(5), text});
    };
    const Bytes over = record(u"over");
    ByteWriter inside;
    while (inside.Size() < 60'000)
        inside.Bytes(record(u"inside"));
    const CRyvString text = TextOf(inside.Bytes(ByteSpan(over).first(over.size() - 2)).Data());
    ByteWriter file;
    file.Bytes(FileOf(u"a"));
    for (int i = 0; i < 1000; ++i)
        file.Bytes(record(u"s"));
    file.Bytes(record(text)).Bytes(ByteSpan(over).last(2)).Bytes(record(u"end"));
    Write(Counted(file.Take()));

    EXPECT_EQ(Texts(3), u"s" + text + u"end");
    EXPECT_TRUE(Texts().EndsWith(u"s" + text + u"end"));
}

TEST_F(History, ARecordWithoutItsFieldsIsPassedOver)
{
    Bytes sound = FileOf(u"abcd");
    sound[kRecordsStart + kRecordSize + 15] = 9; // the type of the second record's time
    // Read from the end, and, with a header that leaves doubt, from the front.
    for (const Bytes& bytes : {sound, Damaged(sound, 3, 1)}) {
        Write(bytes);
        EXPECT_EQ(Texts(), u"acd");
        EXPECT_EQ(Texts(2), u"cd");
        EXPECT_EQ(Texts(3), u"acd");
        EXPECT_EQ(Texts(4), u"acd");
    }
}

} // namespace
