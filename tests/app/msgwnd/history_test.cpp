#include "app/msgwnd/history/history_file.h"

#include "app/msgwnd/history/history_format.h"
#include "app/msgwnd/history/history_open.h"
#include "app/ui/global_settings.h"
#include "sdk/skin_image.h"
#include "tests/app/msgwnd/history_lines.h"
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

using history_lines::Difference;
using history_lines::Line;
using history_lines::LinesOf;

// However long, a message reads back whole and as one line: in the whole history, in a chat's last lines, and where
// those are found from the end in small pieces, which a long message crosses many times.
TEST_F(History, ALongMessageIsKeptWhole)
{
    std::vector<std::pair<MessageDirection, CRyvString>> messages = {
        {MessageDirection::Received, CRyvString(std::u16string(40'000, u'Ж')) + u" END-OF-LONG"}};
    CRyvString mixed;
    while (mixed.GetLength() < 200'000)
        mixed += u"Жa😀€ ";
    messages.emplace_back(MessageDirection::Sent, mixed.Left(200'000));
    // UTF-8 lengths at and around what one record holds and well past it, in characters of each UTF-8 length, with a
    // lead that moves where a record ends into the middle of a character.
    for (const char16_t* unit : {u"a", u"Я", u"€", u"😀"}) {
        const size_t unitSize = CRyvString(unit).ToUtf8().size();
        for (const size_t lead : {0, 1, 3}) {
            for (const size_t size : {0xFFFEu, 0xFFFFu, 0x10000u, 2 * 0xFFFFu + 1}) {
                CRyvString text(std::u16string(lead, u'.'));
                for (size_t i = 0; i < (size - lead) / unitSize; ++i)
                    text += unit;
                messages.emplace_back(messages.size() % 2 ? MessageDirection::Sent : MessageDirection::Received, text);
            }
        }
    }

    std::vector<Line> expected;
    for (const auto& [direction, text] : messages) {
        ASSERT_EQ(Append(text, direction), Done);
        const bool sent = direction == MessageDirection::Sent;
        expected.emplace_back(sent ? LineKind::Outgoing : LineKind::Incoming,
                              sent ? SkinImage::MessageOut : SkinImage::MessageIn, sent ? u"I" : u"Bob",
                              FormatLineTime(CRyvTime(0x01020304)), text);
    }
    const auto last = [&](size_t count) {
        return std::vector<Line>(expected.end() - std::min(count, expected.size()), expected.end());
    };
    const CRyvString path = CHistoryFile::GetPath(contact);
    for (const size_t count : {SIZE_MAX, size_t{1}, size_t{2}, size_t{7}}) {
        SCOPED_TRACE(count);
        CRyvArray<MessageLine> lines;
        CHistoryFile::ReadLast(contact, u"I", count, lines);
        EXPECT_EQ(Difference(LinesOf(lines), last(count)), "");

        CRyvFile file(path, CRyvFile::Mode::Read);
        ASSERT_TRUE(file.Open());
        rhf::OpenHistory history(file, path,
                                 {.readAhead = 64, .firstPiece = 16, .largestPiece = 64, .roomForLine = 16});
        history.ReadHeader();
        std::vector<CRyvString> texts, expectedTexts;
        for (const rhf::RhfRecord& record : history.ReadLast(count))
            texts.push_back(record.text);
        for (const Line& line : last(count))
            expectedTexts.push_back(std::get<4>(line));
        EXPECT_TRUE(texts == expectedTexts) << texts.size() << " messages read in small pieces";
    }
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

// A notice is read back as the line that the chat showed, and the message that it names shows its warning, wherever
// the two are read together, however many records the message takes: a message of another file under the same id, or
// one of the contact's, is not marked.
TEST_F(History, ANoticeReadsBackAsTheChatShowedItAndMarksItsMessage)
{
    std::optional<HistoryMessageRef> sent, received, other, longSent;
    CHistoryFile::AppendMessage(contact, options, MessageDirection::Sent, CRyvTime(7), u"a", &sent);
    CHistoryFile::AppendMessage(contact, options, MessageDirection::Received, CRyvTime(8), u"b", &received);
    CHistoryFile::AppendMessage(contact, options, MessageDirection::Sent, CRyvTime(9), u"c", &other);
    const CRyvString longText(std::u16string(40'000, u'ж'));
    CHistoryFile::AppendMessage(contact, options, MessageDirection::Sent, CRyvTime(9), longText, &longSent);
    ASSERT_TRUE(sent && received && other && longSent);
    EXPECT_EQ(*sent, (HistoryMessageRef{1, CRyvTime(7)}));
    // A reason may be as long as a server makes it.
    const CRyvString longReason(std::u16string(70'000, u'ы'));
    const struct {
        std::optional<HistoryMessageRef> names;
        CRyvString text, detail;
        int sentIcon, otherIcon, longIcon = SkinImage::MessageOut;
    } cases[] = {
        {sent, u"Not delivered: refused", u" «a»", SkinImage::Warning, SkinImage::MessageOut},
        {other, longReason, longReason + u"«c»", SkinImage::MessageOut, SkinImage::Warning},
        {longSent, u"Not delivered", u"", SkinImage::MessageOut, SkinImage::MessageOut, SkinImage::Warning},
        {HistoryMessageRef{1, CRyvTime(6)}, u"Not delivered", u"", SkinImage::MessageOut, SkinImage::MessageOut},
        {received, u"Not delivered", u"", SkinImage::MessageOut, SkinImage::MessageOut},
        {std::nullopt, u"Not delivered", u"", SkinImage::MessageOut, SkinImage::MessageOut},
    };
    const Bytes messages = Read();
    for (const auto& [names, text, detail, sentIcon, otherIcon, longIcon] : cases) {
        SCOPED_TRACE(text.Left(30).ToUtf8());
        Write(messages);
        ASSERT_EQ(CHistoryFile::AppendNotice(contact, options, CRyvTime(10), text, detail, names), Done);
        ASSERT_EQ(Append(u"d"), Done);
        const Line notice{LineKind::Service, SkinImage::Warning, text, detail, u""};
        const std::vector<Line> expected = {
            {LineKind::Outgoing, sentIcon, u"I", FormatLineTime(CRyvTime(7)), u"a"},
            {LineKind::Incoming, SkinImage::MessageIn, u"Bob", FormatLineTime(CRyvTime(8)), u"b"},
            {LineKind::Outgoing, otherIcon, u"I", FormatLineTime(CRyvTime(9)), u"c"},
            {LineKind::Outgoing, longIcon, u"I", FormatLineTime(CRyvTime(9)), longText},
            notice,
            {LineKind::Incoming, SkinImage::MessageIn, u"Bob", FormatLineTime(CRyvTime(0x01020304)), u"d"}};
        CRyvArray<MessageLine> all, last;
        CHistoryFile::ReadAll(contact, u"I", all);
        EXPECT_EQ(Difference(LinesOf(all), expected), "");
        EXPECT_TRUE(LinesOf(all) == expected);
        // Without the message it names, a notice is still a notice.
        CHistoryFile::ReadLast(contact, u"I", 2, last);
        EXPECT_TRUE(LinesOf(last) == std::vector<Line>(expected.end() - 2, expected.end()));
    }
}

// What this program wrote before its records could mark a notice or go on from the one before: a notice was a sent
// message, and a text that did not fit was cut.
TEST_F(History, AFileWrittenBeforeReadsAsBefore)
{
    const std::string cut(0xFFFE, 'z');
    ByteWriter records;
    records.Bytes(FromHex("0001 0000001d 00010004 00000001 00020004 00000007 00030003 010001 00040002 c2bb"));
    records.U16(1)
        .U32(4 * 4 + 4 + 4 + 3 + cut.size())
        .Bytes(FromHex("00010004 00000002 00020004 00000008 00030003 010001"));
    records.U16(4).U16(cut.size()).Bytes(AsBytes(cut));
    const std::string notice = "The message was not delivered: refused\r\n(Thu Jan  1 00:00:07 1970) «»";
    records.U16(1)
        .U32(4 * 4 + 4 + 4 + 3 + notice.size())
        .Bytes(FromHex("00010004 00000003 00020004 00000009 00030003 010001"));
    records.U16(4).U16(notice.size()).Bytes(AsBytes(notice));
    records.Bytes(FromHex("0001 0000001d 00010004 00000004 00020004 0000000a 00030003 000001 00040002 c2ab"));
    ByteWriter file;
    file.Bytes(FromHex("524846 01")).U32(records.Size()).Zeros(26).U32(4).U32(4).U16(1);
    file.Bytes(FromHex("0004 626f6200  0004 426f6200")).Bytes(records.Data());
    Write(file.Data());

    const auto sent = [](uint32_t time, const std::string& text) {
        return Line{LineKind::Outgoing, SkinImage::MessageOut, u"I", FormatLineTime(CRyvTime(time)),
                    CRyvString::FromUtf8(text)};
    };
    const std::vector<Line> expected = {
        sent(7, "»"),
        sent(8, cut),
        sent(9, notice),
        {LineKind::Incoming, SkinImage::MessageIn, u"Bob", FormatLineTime(CRyvTime(10)), u"«"}};
    CRyvArray<MessageLine> all, last;
    CHistoryFile::ReadAll(contact, u"I", all);
    EXPECT_EQ(Difference(LinesOf(all), expected), "");
    CHistoryFile::ReadLast(contact, u"I", 3, last);
    EXPECT_EQ(Difference(LinesOf(last), std::vector<Line>(expected.begin() + 1, expected.end())), "");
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

// A damaged file begins again with its messages numbered anew: a notice there, and one stored then, still name theirs,
// and so does a notice on the message whose append began the file again.
TEST_F(History, ANoticeNamesItsMessageInTheFileThatDamageBeginsAgain)
{
    enum class Then { NoticeStoredBefore, NoticeStored, MessageStored };
    const char* const told[] = {"a notice stored before", "a notice stored then", "a message stored then"};
    for (const Then then : {Then::NoticeStoredBefore, Then::NoticeStored, Then::MessageStored}) {
        SCOPED_TRACE(told[static_cast<int>(then)]);
        CHistoryFile::Delete(contact);
        std::optional<HistoryMessageRef> sent;
        const auto appendSent = [&] {
            return CHistoryFile::AppendMessage(contact, options, MessageDirection::Sent, CRyvTime(7), u"a", &sent);
        };
        const auto appendNotice = [&] {
            return CHistoryFile::AppendNotice(contact, options, CRyvTime(8), u"Not delivered", u"", sent);
        };
        Append(u"x");
        if (then != Then::MessageStored)
            appendSent();
        if (then == Then::NoticeStoredBefore)
            appendNotice();
        // The size of the first record is no longer its own, so that it is lost.
        Write(Damaged(Read(), kRecordsStart + 5, 0x08));
        testing::internal::CaptureStderr();
        ASSERT_EQ(then == Then::NoticeStoredBefore ? Append(u"y")
                  : then == Then::NoticeStored     ? appendNotice()
                                                   : appendSent(),
                  Done);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("kept as"), std::string::npos);
        if (then == Then::MessageStored) {
            ASSERT_EQ(appendNotice(), Done);
        }

        CRyvArray<MessageLine> lines;
        CHistoryFile::ReadAll(contact, u"I", lines);
        ASSERT_GE(lines.GetCount(), 2);
        EXPECT_EQ(std::tuple(lines[0].text, lines[0].stateIcon), std::tuple(u"a", int{SkinImage::Warning}));
        EXPECT_EQ(std::tuple(lines[1].kind, lines[1].name), std::tuple(LineKind::Service, u"Not delivered"));
    }
}

// Where damage has left two records under one number, a notice names the message that the readers find under it,
// before and after the file begins again.
TEST_F(History, ANoticeMarksTheSameMessageOnceTheFileBeginsAgain)
{
    const auto record = [](uint32_t id, MessageDirection direction, uint8_t marks, std::string_view text,
                           std::optional<HistoryMessageRef> names = std::nullopt) {
        return rhf::SerializeFields({.id = id,
                                     .time = 7,
                                     .direction = static_cast<uint8_t>(direction),
                                     .marks = marks,
                                     .text = AsBytes(text),
                                     .names = names});
    };
    ByteWriter file;
    file.Bytes(ByteSpan(FileOf(u"x")).first(kRecordsStart));
    file.Bytes(record(5, MessageDirection::Sent, 0, "a")).Bytes(record(5, MessageDirection::Received, 0, "b"));
    file.Bytes(Bytes(5, 0xFF));
    file.Bytes(record(6, MessageDirection::Sent, rhf::kNoticeMark, "Not delivered", HistoryMessageRef{5, CRyvTime(7)}));
    Write(Counted(file.Take()));
    const auto icons = [&] {
        CRyvArray<MessageLine> lines;
        CHistoryFile::ReadAll(contact, u"I", lines);
        std::vector<int> icons;
        for (const MessageLine& line : lines)
            icons.push_back(line.stateIcon);
        return icons;
    };
    const std::vector<int> marked = {SkinImage::Warning, SkinImage::MessageIn, SkinImage::Warning};
    EXPECT_EQ(icons(), marked);

    testing::internal::CaptureStderr();
    ASSERT_EQ(Append(u"!"), Done);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("kept as"), std::string::npos);
    std::vector<int> after = marked;
    after.push_back(SkinImage::MessageIn);
    EXPECT_EQ(icons(), after);
}

// A record joins the message before it only where it goes on from it: marked so, numbered right after the message's
// last record, and of its direction, whatever unreadable bytes stand between the two. The file reads as the same
// lines once damage has had it begin again.
TEST_F(History, ARecordGoesOnOnlyFromTheRecordWrittenRightBeforeIt)
{
    using enum MessageDirection;
    const auto record = [](uint32_t id, MessageDirection direction, bool goesOn, std::string_view text) {
        return rhf::SerializeFields({.id = id,
                                     .time = 7,
                                     .direction = static_cast<uint8_t>(direction),
                                     .marks = static_cast<uint8_t>(goesOn ? rhf::kGoesOnMark : 0),
                                     .text = AsBytes(text)});
    };
    const auto line = [](MessageDirection direction, const CRyvString& text) {
        const bool sent = direction == Sent;
        return Line{sent ? LineKind::Outgoing : LineKind::Incoming, sent ? SkinImage::MessageOut : SkinImage::MessageIn,
                    sent ? u"I" : u"Bob", FormatLineTime(CRyvTime(7)), text};
    };
    const Bytes junk(5, 0xFF);
    // Its size is no longer its own.
    const Bytes unreadable = Damaged(record(2, Received, true, "lost"), 5, 0x08);
    const struct {
        const char* what;
        std::vector<Bytes> records;
        std::vector<Line> lines;
    } cases[] = {
        {"past unreadable bytes",
         {record(1, Received, false, "first"), junk, record(2, Received, true, "tail")},
         {line(Received, u"firsttail")}},
        {"past an unreadable record",
         {record(1, Received, false, "first"), unreadable, record(3, Received, true, "tail")},
         {line(Received, u"first"), line(Received, u"tail")}},
        {"from a record without a number",
         {record(0, Received, false, "first"), junk, record(1, Received, true, "tail")},
         {line(Received, u"first"), line(Received, u"tail")}},
        {"from a message the other way",
         {record(1, Sent, false, "first"), junk, record(2, Received, true, "tail")},
         {line(Sent, u"first"), line(Received, u"tail")}},
    };
    const Bytes header = ToBytes(ByteSpan(FileOf(u"a")).first(kRecordsStart));
    for (const auto& [what, records, expected] : cases) {
        SCOPED_TRACE(what);
        ByteWriter file;
        file.Bytes(header);
        for (const Bytes& bytes : records)
            file.Bytes(bytes);
        Write(Counted(file.Take()));
        CRyvArray<MessageLine> all, last;
        CHistoryFile::ReadAll(contact, u"I", all);
        EXPECT_EQ(Difference(LinesOf(all), expected), "");
        CHistoryFile::ReadLast(contact, u"I", 1, last);
        EXPECT_EQ(Difference(LinesOf(last), {expected.back()}), "");

        testing::internal::CaptureStderr();
        ASSERT_EQ(Append(u"!"), Done);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("kept as"), std::string::npos);
        std::vector<Line> after = expected;
        after.push_back({LineKind::Incoming, SkinImage::MessageIn, u"Bob", FormatLineTime(CRyvTime(0x01020304)), u"!"});
        CRyvArray<MessageLine> again;
        CHistoryFile::ReadAll(contact, u"I", again);
        EXPECT_EQ(Difference(LinesOf(again), after), "");
    }
}

// A record as long as any of ours, from another program, gains the entries that it lacked when damage has the file
// begin again: its line is kept all the same.
TEST_F(History, ALineOfTheLongestRecordIsKeptWhenTheFileBeginsAgain)
{
    // A record without a number or with one, of a text of letters: an entry that no reader looks at makes it as long as
    // any of ours.
    const auto longest = [](std::optional<uint32_t> id, uint8_t direction, uint8_t marks) {
        ByteWriter body;
        if (id)
            body.U16(1).U16(4).U32(*id);
        body.U16(2).U16(4).U32(7);
        if (marks != 0)
            body.U16(3).U16(2).U8(direction).U8(marks);
        else
            body.U16(3).U16(1).U8(direction);
        body.U16(4).U16(0xFFFF).Bytes(Bytes(0xFFFF, 'a'));
        const size_t rest = rhf::RhfRecord::kLongestOwn - rhf::RhfRecord::kHeadSize - body.Size() - 4;
        body.U16(5).U16(rest).Bytes(Bytes(rest, 'd'));
        return ByteWriter().U16(1).U32(body.Size()).Bytes(body.Data()).Take();
    };
    const auto received = [](const CRyvString& text) {
        return Line{LineKind::Incoming, SkinImage::MessageIn, u"Bob", FormatLineTime(CRyvTime(7)), text};
    };
    const CRyvString letters(std::u16string(0xFFFF, u'a'));
    // What fills the notice: all but its head, number, time, flags and text, and the head of the entry.
    constexpr size_t kNoticeDetail =
        rhf::RhfRecord::kLongestOwn - rhf::RhfRecord::kHeadSize - 8 - 8 - 6 - 4 - 0xFFFF - 4;
    const struct {
        const char* what;
        Bytes record;
        std::vector<Line> lines;
    } cases[] = {
        {"a message", longest(std::nullopt, 0, 0), {received(letters)}},
        {"a notice that goes on",
         ByteWriter()
             .Bytes(longest(1, 1, rhf::kNoticeMark))
             .Bytes(rhf::SerializeFields({.id = 2,
                                          .time = 7,
                                          .direction = 1,
                                          .marks = rhf::kNoticeMark | rhf::kGoesOnMark,
                                          .text = AsBytes(std::string_view("z")),
                                          .detail = AsBytes(std::string_view("!"))}))
             .Take(),
         {{LineKind::Service, SkinImage::Warning, letters + u"z",
           CRyvString(std::u16string(kNoticeDetail, u'd')) + u"!", u""}}},
        {"a message that goes on",
         ByteWriter()
             .Bytes(longest(1, 0, 0))
             .Bytes(rhf::SerializeFields(
                 {.id = 2, .time = 7, .marks = rhf::kGoesOnMark, .text = AsBytes(std::string_view("z"))}))
             .Take(),
         {received(letters + u"z")}},
        {"a message that goes on from the record before",
         ByteWriter()
             .Bytes(rhf::SerializeFields({.id = 1, .time = 7, .text = AsBytes(std::string_view("x"))}))
             .Bytes(longest(2, 0, rhf::kGoesOnMark))
             .Take(),
         {received(u"x" + letters)}},
    };
    const Bytes header = ToBytes(ByteSpan(FileOf(u"x")).first(kRecordsStart));
    for (const auto& [what, record, lines] : cases) {
        SCOPED_TRACE(what);
        ByteWriter file;
        file.Bytes(header).Bytes(record).Bytes(Bytes(5, 0xFF));
        file.Bytes(rhf::SerializeRecord(9, {MessageDirection::Received, CRyvTime(7), u"b"}));
        Write(Counted(file.Take()));
        std::vector<Line> expected = lines;
        expected.push_back(received(u"b"));
        CRyvArray<MessageLine> before, after;
        CHistoryFile::ReadAll(contact, u"I", before);
        EXPECT_EQ(Difference(LinesOf(before), expected), "");

        testing::internal::CaptureStderr();
        ASSERT_EQ(Append(u"!"), Done);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("kept as"), std::string::npos);
        expected.push_back(
            {LineKind::Incoming, SkinImage::MessageIn, u"Bob", FormatLineTime(CRyvTime(0x01020304)), u"!"});
        CHistoryFile::ReadAll(contact, u"I", after);
        EXPECT_EQ(Difference(LinesOf(after), expected), "");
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

    // A line of many records takes as many from the end.
    const CRyvString longText(std::u16string(300'000, u'Я'));
    for (const CRyvString& text : {longText, CRyvString(u"a"), CRyvString(u"b")})
        Append(text);
    const uint64_t beforeLong = BytesRead();
    EXPECT_TRUE(Texts(3) == longText + u"ab");
    EXPECT_LT(BytesRead() - beforeLong, longText.ToUtf8().size() + 4 * rhf::RhfRecord::kLongestOwn);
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
