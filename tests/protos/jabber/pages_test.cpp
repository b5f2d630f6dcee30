/*
 * Drives the option and details pages of an account as their dialog would, and checks what they
 * show, store and send. A test opens a set of pages, edits controls by page index and control id,
 * and calls Store, which has every page write its data back. Details travel as vCards: opening the
 * pages makes the client ask for one, and Answer replies and loads the pages again. Requests have
 * to be read in the order in which the client sends them, since a read that finds none in time
 * throws.
 */
#include "common/ui/pan.h"
#include "tests/protos/jabber/account_fixture.h"
#include "tests/support/ui_driver.h"

using namespace jabber;
using namespace testing;

namespace {

// The ids count on from kUser, so kPassword is 1016 and kSsl 1022; the order of the names matters.
// An id is looked up on one page: kSsl is on the first and kServer on the second.
enum OptionControl { kManual = 1006, kUser = 1015, kPassword, kShow, kSave, kResource, kServer, kPort, kSsl };
// Positions in the list of pages that the manager fills, so kAbout is 6.
enum DetailsPage { kGeneral, kPersonal = 5, kAbout };
enum DetailsControl { kDisplayName = 1003, kFirstName, kGender = 1024, kBirthday = 1027, kAboutText, kNote };

class XmppPages : public XmppAccountTest {
protected:
    // Takes the manager's method as a parameter, since options and own details are asked for with
    // the same arguments. A contact's details need the contact as well and have their own method.
    void Open(int (Protocols::IProtocolsManager::*ask)(AccountId, PaneList&))
    {
        pages = {};
        (Manager().*ask)(account, pages);
        CreatePages();
    }
    void OpenOptions() { Open(&Protocols::IProtocolsManager::GetOptionsDlgInfo); }
    void OpenOwnDetails() { Open(&Protocols::IProtocolsManager::GetAccountDetailsDlgInfo); }
    void OpenBobsDetails()
    {
        pages = {};
        Manager().GetContactDetailsDlgInfo(account, Contact(), pages);
        CreatePages();
    }

    void CreatePages()
    {
        // A failed ASSERT leaves just this method, and the test goes on.
        for (const auto& page : pages.panes)
            ASSERT_TRUE(page->Create(frame));
        Page(0).Show(true);
    }

    void ExchangeData(UI::Exchange direction)
    {
        for (const auto& page : pages.panes)
            page->DoDataExchange(direction);
        host.Settle();
    }
    void Store() { ExchangeData(UI::Exchange::Store); }

    // Answers the vCard request, and loads the pages again as their dialog would.
    void Answer(const std::string& attributes, const std::string& content)
    {
        // ReadRequest runs first, as part of the argument, so the reply carries the id of the
        // request that the pages have just caused.
        Exchange("<iq id='" + ReadRequest() + "' " + attributes + ">" + content + "</iq>");
        ExchangeData(UI::Exchange::Load);
    }

    UI::CRyvWMUI_SettingsPan& Page(int index) { return *pages.panes.at(index); }
    Edit Field(int page, int id) { return {Page(page), id}; }
    CRyvString TextOf(int page, int id) { return Field(page, id).GetText(); }
    CRyvString Setting(std::u16string_view key) { return Manager().GetAccountSettingString(account, key).value(); }

    // The order matters: the frame is made by the driver, and the pages, declared last, are
    // destroyed before the driver.
    UiDriver driver;
    HWND frame = driver.CreateFrame();
    PaneList pages;
};

TEST_F(XmppPages, ThePasswordIsStoredProtectedAndNeverShownAgain)
{
    OpenOptions();
    // The row of asterisks is longer than the six letters of the password, so it does not give
    // away its length. Storing the untouched page must not take the asterisks for a new password.
    EXPECT_EQ(TextOf(0, kPassword), u"**************");
    EXPECT_FALSE(Field(0, kShow).IsEnabled());
    Store();
    EXPECT_EQ(Setting(u"Account password"), u"secret");

    // Emptying the field removes the hidden password, and from then on the user may see what is
    // typed.
    Field(0, kPassword).SetText(u"");
    EXPECT_TRUE(Field(0, kShow).IsEnabled());
    Field(0, kPassword).SetText(u"longer than fourteen characters");
    Store();
    // What was typed cannot be found in the setting as it is kept.
    EXPECT_EQ(Setting(u"Account password").Find(0, u"fourteen"), -1);

    OpenOptions();
    CheckBox(Page(0), kSave).SetChecked(false);
    Store();
    EXPECT_EQ(Setting(u"Account password"), u"");
}

TEST_F(XmppPages, TheConnectionFollowsTheAccountUnlessItIsManual)
{
    OpenOptions();
    EXPECT_FALSE(Field(1, kServer).IsEnabled());
    // A real tap makes the first page tell the second one, whose port follows.
    driver.Tap(Field(0, kSsl), {6, 8});
    EXPECT_EQ(TextOf(1, kPort), u"5223");
    Store();
    // While the connection is not manual, storing overwrites the server and port that the session
    // had set with those of the account.
    EXPECT_EQ(Setting(u"Manual connection server"), u"ryv.test");
    EXPECT_EQ(Manager().GetAccountSettingInt32(account, u"Manual connection port"), 5223u);

    CheckBox(Page(1), kManual).SetChecked(true);
    Field(1, kServer).SetText(u"gate");
    // An empty port does not end up as zero: 5223 is what is stored.
    Field(1, kPort).SetText(u"");
    Store();
    EXPECT_EQ(Setting(u"Manual connection server"), u"gate");
    EXPECT_EQ(Manager().GetAccountSettingInt32(account, u"Manual connection port"), 5223u);
    EXPECT_THAT(host.Events().All(events::kAccountChanged), IsEmpty());
}

TEST_F(XmppPages, AnotherUserStartsWithAnEmptyListAndHearsFromOldContacts)
{
    // Keeps the loopback server and port through the Store below. Otherwise the account's own
    // server would replace them, and the second LogIn would not reach the listener.
    Manager().SetAccountSettingInt8(account, u"Manual connection settings", 1);
    LogIn(kBob);
    OpenOptions();
    // The port is locked because the account is online, although the connection is manual.
    EXPECT_FALSE(Field(0, kUser).IsEnabled() || Field(1, kPort).IsEnabled());

    Manager().SetStatus(account, kStatusOffline);
    OpenOptions();
    Field(0, kUser).SetText(u"alicia");
    Store();
    EXPECT_EQ(ListLine(), "");
    LogIn();
    // Bob went with the old user's list, and his message has to bring him back.
    Exchange("<message from='bob@x'><body>hi</body></message>");
    EXPECT_THAT(TakeMessages(), ElementsAre(u"bob@x: hi"));
}

TEST_F(XmppPages, UpdatePublishesTheEditsAndLeavesTheRest)
{
    const std::string longText(400, 'a');
    LogIn();
    OpenOwnDetails();
    Answer("type='result'",
           "<vCard><FN>Al</FN><GENDER>F</GENDER><PHOTO>p</PHOTO><DESC>" + longText + "</DESC></vCard>");
    EXPECT_EQ(TextOf(kGeneral, kDisplayName), u"Al");

    Field(kGeneral, kFirstName).SetText(std::u16string(300, u'f'));
    Store();
    // The 300 letters are cut to 255. The picture, which was not edited, and the description of
    // 400 letters go back whole, since publishing replaces the entire vCard. F is written out as
    // Female, and an unset birthday is left out.
    EXPECT_THAT(Exchange(),
                AllOf(HasSubstr("<FN>Al</FN><N><GIVEN>" + std::string(255, 'f') + "<"), HasSubstr("<PHOTO>p<"),
                      HasSubstr("<GENDER>Female<"), HasSubstr("<DESC>" + longText + "<"), Not(HasSubstr("BDAY"))));

    DatePicker(Page(kPersonal), kBirthday).SetDate(std::chrono::year(1965) / 3 / 9);
    ComboBox(Page(kPersonal), kGender).Select(2);
    Store();
    // Month and day are written without leading zeros.
    EXPECT_THAT(Exchange(), HasSubstr("<BDAY>1965-3-9</BDAY><GENDER>Male</GENDER>"));
}

TEST_F(XmppPages, AnUpdateBeforeTheServersAnswerErasesNothing)
{
    LogIn();
    OpenOwnDetails();
    // Takes the first request and leaves it unanswered. Store then asks again, and publishing
    // waits for that second answer, so the name and picture on the server survive.
    ReadRequest();
    Field(kGeneral, kFirstName).SetText(u"Quick");
    Store();
    EXPECT_THAT(
        Exchange("<iq type='result' id='" + ReadRequest() + "'><vCard><FN>Al</FN><PHOTO>p</PHOTO></vCard></iq>"),
        AllOf(HasSubstr("<FN>Al</FN><N><GIVEN>Quick<"), HasSubstr("<PHOTO>p<")));
}

TEST_F(XmppPages, AnUpdateAfterAnErrorAsksAgainAndPublishesAllTheSame)
{
    const std::string busy =
        "<error type='wait'><resource-constraint xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error>";
    LogIn();
    OpenOwnDetails();
    Answer("type='error'", busy);
    Field(kGeneral, kFirstName).SetText(u"Quick");
    Store();
    EXPECT_THAT(
        Exchange("<iq type='result' id='" + ReadRequest() + "'><vCard><FN>Al</FN><PHOTO>p</PHOTO></vCard></iq>"),
        AllOf(HasSubstr("<FN>Al</FN><N><GIVEN>Quick<"), HasSubstr("<PHOTO>p<")));

    OpenOwnDetails();
    Answer("type='error'", busy);
    Field(kGeneral, kFirstName).SetText(u"Slow");
    Store();
    // When the second question fails too, the update goes out with what is known here. The name
    // from the earlier answer is in it, but the picture is not.
    EXPECT_THAT(Exchange("<iq type='error' id='" + ReadRequest() + "'>" + busy + "</iq>"),
                AllOf(StartsWith("<iq type='set' id='ryv_"),
                      HasSubstr("<vCard xmlns='vcard-temp'><FN>Al</FN><N><GIVEN>Slow<"), Not(HasSubstr("PHOTO"))));
}

TEST_F(XmppPages, AContactsDetailsAreAskedForOnUpdateComeOnlyFromThatContactAndSurviveAnError)
{
    LogIn(kBob + "<item jid='mallory@x'/>");
    OpenBobsDetails();
    // Typed before the answer arrives, so the load that follows must leave it in place for Store
    // to keep. Of the 1500 letters 1023 remain.
    Field(kAbout, kNote).SetText(std::u16string(1500, u'n'));
    Answer("type='result' from='bob@x'", "<vCard><NICKNAME>Bob</NICKNAME></vCard>");
    EXPECT_EQ(TextOf(kGeneral, kDisplayName), u"Bob");
    Store();
    Answer("type='result' from='bob@x'", "<vCard><NICKNAME>Bobby</NICKNAME><BDAY>1965-3-9</BDAY></vCard>");
    EXPECT_EQ(TextOf(kGeneral, kDisplayName), u"Bobby");

    // An error, another contact's reply and one without a sender all carry the right id. Were one
    // of them accepted, its empty vCard would wipe the name.
    for (const std::string attributes :
         {"type='error' from='bob@x'", "type='result' from='mallory@x'", "type='result'"}) {
        OpenBobsDetails();
        Answer(attributes, "<vCard/>");
        EXPECT_EQ(TextOf(kGeneral, kDisplayName), u"Bobby");
    }
    EXPECT_EQ(TextOf(kPersonal, kBirthday), u"Tue Mar  9 00:00:00 1965");
    EXPECT_EQ(TextOf(kAbout, kNote).GetLength(), 1023);
}

// The own page publishes its display name as the full name, as many clients do, and nothing as the nickname.
TEST_F(XmppPages, AContactsDisplayNameIsItsNicknameOrElseItsFullName)
{
    const struct {
        const char* vCard;
        const char16_t* shown;
    } cases[] = {
        {"<FN>Bob Builder</FN>", u"Bob Builder"},
        {"<FN>Bob Builder</FN><NICKNAME>Bobby</NICKNAME>", u"Bobby"},
        {"<NICKNAME>Bobby</NICKNAME><FN>Bob Builder</FN>", u"Bobby"},
        {"<NICKNAME/><FN>Robert</FN>", u"Robert"},
        {"<N><GIVEN>Bob</GIVEN></N>", u""},
    };
    LogIn(kBob);
    // The rows share one contact, so the last one also shows that an answer without either name
    // clears Robert from the row before.
    for (const auto& [vCard, shown] : cases) {
        OpenBobsDetails();
        Answer("type='result' from='bob@x'", std::string("<vCard>") + vCard + "</vCard>");
        EXPECT_EQ(TextOf(kGeneral, kDisplayName), CRyvString(shown)) << vCard;
    }
}

} // namespace
