/*
 * Runs the account manager with installed plugin files and checks what it lists, stores, passes on
 * and announces. The sample plugin writes the calls it gets into a journal among its account's
 * settings, so a test can read back what reached it and in which order. Many tests stop the host,
 * change the store or the installed plugins, and start it again, as accounts and contact lists are
 * loaded at a start and stored by the end of a run. Others build their own services on a bus with
 * a chosen wait and make the account or a subscriber late.
 */
#include "app/services/contacts/contact_list_data.h"
#include "app/services/network/network_service.h"
#include "app/services/protocols/protocols_manager.h"
#include "tests/app/services/sample_host.h"
#include "tests/support/peer.h"
#include "tests/support/test.h"

#include <gmock/gmock.h>

using namespace Services;
using Protocols::IProtocolsManager;
using testing::ElementsAre;

namespace {

// Accounts are numbered from here in their stored order, anew at each start, so the first one that
// could be created has this id again.
constexpr AccountId kFirstId = 0x10000001;
constexpr int kOnline = 2;
constexpr int kAway = 11;

class ProtocolsManager : public testing::Test, public SampleHost {
protected:
    static CRyvString Journal(AccountId account)
    {
        return g_ProtocolsManager->GetAccountSettingString(account, sample::kJournal).value_or(u"");
    }

    static std::vector<CRyvString> Names()
    {
        std::vector<CRyvString> names;
        for (int i = 0; i < g_ProtocolsManager->GetAccountCount(); ++i)
            names.push_back(g_ProtocolsManager->GetAccountName(g_ProtocolsManager->GetAccountIdByIndex(i), false));
        return names;
    }

    int DamagedCopies() const
    {
        return static_cast<int>(
            std::ranges::count_if(std::filesystem::directory_iterator(folder.Path()), [](const auto& entry) {
                return entry.path().filename().string().starts_with("settings.ryv.damaged");
            }));
    }

    // Gives the global status that follows.
    int Set(AccountId account, int status)
    {
        g_ProtocolsManager->SetStatus(account, status);
        Settle();
        return g_ProtocolsManager->GetStatus(kAllAccounts);
    }
};

TEST_F(ProtocolsManager, ListsEachKindOnceAndOursFirst)
{
    // Gives 5 although only four kinds are listed below, since a kind that turns up twice is
    // listed once.
    EXPECT_EQ(g_ProtocolsManager->LoadProtocols(), 5);
    std::vector<CRyvString> names;
    for (int i = 0; i < g_ProtocolsManager->GetProtocolCount(); ++i)
        names.push_back(g_ProtocolsManager->GetProtocolByIndex(i).displayName);
    EXPECT_THAT(names, ElementsAre(u"First", u"Second", u"Refused", u"Sample"));
    EXPECT_EQ(g_ProtocolsManager->GetProtocolByIndex(0).imageIndex, kNoImage);
    EXPECT_EQ(resources.FileOf(g_ProtocolsManager->GetAccountProtocol(AddSample(u"a")).imageIndex), u"sample.png");

    Stop();
    EXPECT_EQ(resources.CountHeld(), 0);
}

TEST_F(ProtocolsManager, SkipsWhatIsNotAWholePlugin)
{
    UninstallAll();
    Install("Incomplete", INCOMPLETE_PLUGIN);
    // Beside a library that lacks something, there is a file that is no library and a folder
    // without one. Each has to be passed over while the start goes on.
    folder.Write("Protos/Damaged/Damaged.so", "not a library");
    folder.Write("Protos/Empty/readme.txt", "");
    Restart();
    EXPECT_EQ(g_ProtocolsManager->GetProtocolCount(), 0);
    EXPECT_EQ(g_ProtocolsManager->CreateAccount(sample::kKind), 0u);
}

TEST_F(ProtocolsManager, AccountsAndTheirSettingsSurviveARestart)
{
    // A refused account gives 0 and uses up no id, as the next one still gets the first.
    EXPECT_EQ(g_ProtocolsManager->CreateAccount(sample::kRefusedKind), 0u);
    EXPECT_EQ(AddSample(u"ann"), kFirstId);
    // Gone is added before Борис and deleted again, so he is the second account after the restart,
    // kFirstId + 1.
    g_ProtocolsManager->DeleteAccount(AddSample(u"gone"));
    g_ProtocolsManager->SetAccountSettingInt16(AddSample(u"Борис"), u"Port", 5190);

    Restart();
    EXPECT_THAT(Names(), ElementsAre(u"ann", u"Борис"));
    EXPECT_EQ(Events().All(events::kAdded).size(), 2u);
    // The journal is stored with the account and so holds two lives: created, told the language,
    // then destroyed by the stop and loaded again by the start.
    EXPECT_EQ(Journal(kFirstId), u"before;English;after;destroy;before;English;after;");
    EXPECT_EQ(g_ProtocolsManager->GetAccountSettingInt16(kFirstId + 1, u"Port"), 5190);
    EXPECT_FALSE(g_ProtocolsManager->GetAccountSettingInt32(kFirstId + 1, u"Port"));
    // The long form puts the kind before the name; the contact list stores an account's list under
    // the same text.
    EXPECT_EQ(g_ProtocolsManager->GetAccountName(kFirstId, true), u"{00000022-0000-0000-0000-000000000000}ann");
    EXPECT_EQ(g_ProtocolsManager->GetAccountIdByIndex(2), 0u);
}

TEST_F(ProtocolsManager, ARunWithoutThePluginLosesNothing)
{
    const AccountId account = AddSample(u"ann");
    AddContact(account, AddGroup(account, u"Friends"), u"bob");
    Stop();
    const Bytes before = folder.Read("settings.ryv");

    UninstallAll();
    Start();
    // Without its plugin the account is not there for callers, but its data is kept and written
    // back byte for byte, as the file shows after the stop.
    EXPECT_EQ(g_ProtocolsManager->GetAccountCount(), 0);
    Stop();
    EXPECT_EQ(folder.Read("settings.ryv"), before);

    Install("Sample", SAMPLE_PLUGIN);
    Start();
    EXPECT_EQ(DescribeList(kFirstId), "Friends[bob]");
}

TEST_F(ProtocolsManager, AccountsThatCannotBeCreatedKeepTheirPlacesAndListsBesideOthers)
{
    const auto account = [](const RYV_GUID& kind, const CRyvString& name) {
        return CNamedField(kind.GetString(), CNamedFieldList{CNamedField::String(sample::kName, name)}.Serialize());
    };
    const CNamedField unknown = account({0x99}, u"x");
    const CNamedField refused = account(sample::kRefusedKind, u"y");
    // Lists are stored under the kind and the name together, so this one belongs to the unknown
    // account x.
    const CNamedField list(unknown.GetName() + u"x", CNamedFieldList{CNamedField(u"Contact")}.Serialize());
    Stop();
    // The account that works stands between the two that do not, so that a change of places would
    // show.
    Stored().SetData(IProtocolsManager::kGuid, u"Accounts data",
                     CNamedFieldList{unknown, account(sample::kKind, u"ann"), refused}.Serialize());
    Stored().SetData(IContactListData::kGuid, u"CL data", CNamedFieldList{list}.Serialize());

    Start();
    AddSample(u"bob");
    EXPECT_THAT(Names(), ElementsAre(u"ann", u"bob"));
    Stop();

    CNamedFieldList accounts, lists;
    accounts.Parse(*Stored().GetData(IProtocolsManager::kGuid, u"Accounts data"));
    lists.Parse(*Stored().GetData(IContactListData::kGuid, u"CL data"));
    ASSERT_EQ(accounts.GetCount(), 4);
    EXPECT_EQ(accounts.GetAt(0), unknown);
    EXPECT_EQ(accounts.GetAt(2), refused);
    EXPECT_EQ(lists.Take(list.GetName()), list);
}

TEST_F(ProtocolsManager, DamageInsideTheStoredAccountsOrListsKeepsTheFileBeside)
{
    const AccountId ann = AddSample(u"ann");
    g_ProtocolsManager->SetAccountSettingInt16(ann, u"Port", 5190);
    const ContactId friends = AddGroup(ann, u"Friends");
    AddContact(ann, friends, u"bob");
    g_ContactListData->SetItemString(AddContact(ann, friends, u"carol"), u"Note", u"x");
    Stop();
    const std::string sound(AsChars(folder.Read("settings.ryv")));

    // Each spoils one byte where the file first has those bytes: one that UTF-8 never has, or a length inside a list.
    const struct {
        const char* what;
        std::string_view where;
        size_t at;
        char byte;
        const char* key;
        std::vector<CRyvString> names;
        std::string list;
    } cases[] = {
        {"an account's key", "Port", 1, '\xff', "Accounts data", {u"ann"}, "Friends[bob carol]"},
        {"an account's kind", "{00000022", 0, '\xff', "Accounts data", {}, ""},
        {"the account of a contact list", "}ann", 1, '\xff', "CL data", {u"ann"}, ""},
        {"a contact's property", "Note", 1, '\xff', "CL data", {u"ann"}, "Friends[bob carol]"},
        {"a record cut inside a contact list", "Note\1", 4, '\2', "CL data", {u"ann"}, "Friends[bob carol]"},
    };
    // The text "}ann" is found only where a list is stored under kind and name, so that case costs
    // the list and leaves the account. In the last case the length of the note goes from 1 to 2,
    // one more byte than there is, and carol still stays in the list.
    for (const auto& [what, where, at, byte, key, names, list] : cases) {
        SCOPED_TRACE(what);
        std::string damaged = sound;
        damaged.at(damaged.find(where) + at) = byte;
        folder.Write("settings.ryv", damaged);
        // Removed so that the copy read below can only be the one made in this round.
        std::filesystem::remove(folder.Path() / "settings.ryv.damaged");

        testing::internal::CaptureStderr();
        Start();
        EXPECT_EQ(Names(), names);
        EXPECT_EQ(DescribeList(kFirstId), list);
        Stop();
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(AsChars(folder.Read("settings.ryv.damaged")), damaged);
        EXPECT_NE(error.find(std::string("being damaged in \"") + key + "\" of section"), std::string::npos) << error;
        // These bytes are the UTF-8 form of U+FFFD. A name that could not be decoded must not be
        // written back with that character in it.
        EXPECT_EQ(AsChars(folder.Read("settings.ryv")).find("\xEF\xBF\xBD"), std::string::npos);
    }
}

TEST_F(ProtocolsManager, ARecordCutAtTheEndOfAStoredListCostsOnlyItselfThroughAStartAndAQuit)
{
    const AccountId ann = AddSample(u"ann");
    g_ProtocolsManager->SetAccountSettingInt16(ann, u"Port", 5190);
    AddContact(ann, AddGroup(ann, u"Friends"), u"bob");
    AddContact(ann, 0, u"carol");
    Stop();
    const Bytes sound = folder.Read("settings.ryv");

    // A "Group" of 16 bytes, of which 2 are there.
    const auto cut = [](ByteSpan list) {
        return ByteWriter().Bytes(list).Bytes(FromHex("05 47726f7570 10000000 6162")).Take();
    };
    // Cuts inside the first field instead: its data is replaced under the same name, so the outer
    // list stays whole and only the inner one ends too early.
    const auto cutInFirst = [&](ByteSpan list) {
        CNamedFieldList fields;
        fields.Parse(list);
        fields.Set(fields.GetAt(0).GetName(), cut(fields.GetAt(0).GetData()));
        return fields.Serialize();
    };
    const struct {
        const char* what;
        RYV_GUID section;
        const char16_t* key;
        std::function<Bytes(ByteSpan)> damage;
    } cases[] = {
        {"at the end of the contact lists", IContactListData::kGuid, u"CL data", cut},
        {"at the end of the account's contact list", IContactListData::kGuid, u"CL data", cutInFirst},
        {"at the end of the accounts", IProtocolsManager::kGuid, u"Accounts data", cut},
        {"at the end of the account's settings", IProtocolsManager::kGuid, u"Accounts data", cutInFirst},
    };
    for (const auto& [what, section, key, damage] : cases) {
        SCOPED_TRACE(what);
        folder.Write("settings.ryv", sound);
        std::filesystem::remove(folder.Path() / "settings.ryv.damaged");
        Stored().SetData(section, key, damage(*Stored().GetData(section, key)));
        const Bytes damaged = folder.Read("settings.ryv");

        // The first run reports the damage and writes the lists without the cut record, so the
        // second finds nothing to report; the message has to appear exactly when start is 0.
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            testing::internal::CaptureStderr();
            Start();
            EXPECT_THAT(Names(), ElementsAre(u"ann"));
            EXPECT_EQ(g_ProtocolsManager->GetAccountSettingInt16(kFirstId, u"Port"), 5190);
            EXPECT_EQ(DescribeList(kFirstId), "Friends[bob] carol");
            Stop();
            const std::string error = testing::internal::GetCapturedStderr();
            const std::string told = "did not load whole, being damaged in \"" + CRyvString(key).ToUtf8() + "\"";
            EXPECT_EQ(error.find(told) != std::string::npos, start == 0) << error;
        }
        // Still the file from before the first start: the second run made no copy and did not
        // write over this one.
        EXPECT_EQ(folder.Read("settings.ryv.damaged"), damaged);
        EXPECT_EQ(DamagedCopies(), 1);
    }
}

TEST_F(ProtocolsManager, DamageInsideAnAccountThatIsKeptAsItWasCostsNothing)
{
    const auto account = [](const RYV_GUID& kind) {
        // A name that UTF-8 never has, and a record cut short.
        return CNamedField(kind.GetString(), FromHex("05 4e616dff65 00000000  04 506f7274 02000000 90"));
    };
    // Neither of these can be created, so their data is kept as bytes and its damage is not the
    // manager's to report.
    const CNamedField unknown = account({0x99});
    const CNamedField refused = account(sample::kRefusedKind);
    AddSample(u"ann");
    Stop();
    CNamedFieldList accounts;
    accounts.Parse(*Stored().GetData(IProtocolsManager::kGuid, u"Accounts data"));
    accounts.Add(unknown);
    accounts.Add(refused);
    Stored().SetData(IProtocolsManager::kGuid, u"Accounts data", accounts.Serialize());

    testing::internal::CaptureStderr();
    for (int start = 0; start < 3; ++start) {
        Start();
        EXPECT_THAT(Names(), ElementsAre(u"ann"));
        Stop();
    }
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(error.find("settings.ryv"), std::string::npos) << error;
    EXPECT_EQ(DamagedCopies(), 0);

    accounts = {};
    accounts.Parse(*Stored().GetData(IProtocolsManager::kGuid, u"Accounts data"));
    ASSERT_EQ(accounts.GetCount(), 3);
    EXPECT_EQ(accounts.GetAt(1), unknown);
    EXPECT_EQ(accounts.GetAt(2), refused);
}

TEST_F(ProtocolsManager, DeletingTheLastAccountJustBeforeQuitLeavesNothingStored)
{
    AddContact(AddSample(u"ann"), 0, u"bob");
    // After this the account and its contact come from the store, so there is something there to
    // be removed.
    Restart();
    CRyvString journalWhenAnnounced;
    // The account can still be read while its deletion is announced, and the journal then ends
    // with "after;", so it has not been destroyed yet.
    Events().On(events::kDeleted, [&](const Event& event) {
        journalWhenAnnounced = Journal(event.Int1());
        return 0;
    });
    g_ProtocolsManager->DeleteAccount(kFirstId);
    Stop();

    EXPECT_TRUE(journalWhenAnnounced.EndsWith(u"after;"));
    // The keys are still there, with empty data.
    EXPECT_EQ(Stored().GetData(IProtocolsManager::kGuid, u"Accounts data"), Bytes());
    EXPECT_EQ(Stored().GetData(IContactListData::kGuid, u"CL data"), Bytes());
}

TEST_F(ProtocolsManager, CommandsReachTheAccountWithTheirArguments)
{
    IProtocolsManager& manager = *g_ProtocolsManager;
    const AccountId id = AddSample(u"ann");
    // Drops what creation has written, so that the journal begins with the calls below.
    manager.SetAccountSettingString(id, sample::kJournal, u"");
    // Each call passes a different number, so a swapped argument would show in the journal. The
    // contact 0x80000003 reads as 2147483651 there, as ids are unsigned. The first call to fail
    // ends the chain.
    EXPECT_TRUE(manager.CreateGroup(id, u"a") && manager.RenameGroup(id, 1, u"b") && manager.DeleteGroup(id, 2) &&
                manager.RenameContact(id, 0x80000003, u"c") && manager.MoveContact(id, 4, 5) &&
                manager.DeleteContact(id, 6) && manager.NotifyContactAddedToNotInList(id, 7) &&
                manager.SendMessage(id, {.contact = 8, .text = u"loud"}, false) &&
                manager.SendMessage(id, {.contact = 9, .text = u"quiet"}, true));
    ChangeLanguage(u"Russian");
    EXPECT_EQ(Journal(id), u"create group a;rename group 1 b;delete group 2;rename 2147483651 c;move 4 5;delete 6;"
                           u"stranger 7;send 8 loud;send 9 quiet;Russian;");
    const std::vector<Event> sent = Events().All(events::kMessageSent);
    // The call with true reaches the account too but is not announced as a sent message.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Value2<MessageRecord>().text, u"loud");
}

TEST_F(ProtocolsManager, AnswersComeBackInTheCallersObjects)
{
    IProtocolsManager& manager = *g_ProtocolsManager;
    const AccountId id = AddSample(u"ann");

    CPopupMenu menu;
    menu.AddItem(CPopupMenuItem::Command(kNoImage, u"mine", 9));
    // Each call adds an item to the caller's own menu, with the number it was given as the
    // command: 1 for the group gives group1. The item that was there stays in front.
    EXPECT_TRUE(manager.InitRootMenu(id, menu) && manager.InitGroupMenu(id, 1, menu) &&
                manager.InitContactMenu(id, 2, menu) && manager.InitMessageWindowMenu(id, 3, menu) &&
                manager.InitFindMenu(id, 4, menu) && manager.GetStatusMenuInfo(id, 5, menu) == 0);
    EXPECT_FALSE(manager.InitRootMenu(id + 1, menu));
    CRyvString items;
    for (const CPopupMenuItem& item : menu.Items())
        items += item.text + CRyvString(item.commandId);
    EXPECT_EQ(items, u"mine9root0group1contact2chat3found4status5");

    PaneList panes[4];
    EXPECT_EQ(manager.GetOptionsDlgInfo(id, panes[0]), 1);
    manager.GetAccountDetailsDlgInfo(id, panes[1]);
    manager.GetFindUserDlgInfo(id, panes[2]);
    manager.GetContactDetailsDlgInfo(id, 4, panes[3]);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(panes[i].firstPane, i + 1);

    StatusInfo status;
    ContactStatusInfo contactStatus;
    manager.GetStatusInfo(id, 6, status);
    EXPECT_EQ(status.status, 6);
    EXPECT_TRUE(manager.GetContactStatusInfo(id, 7, contactStatus));
    EXPECT_EQ(contactStatus.statusIndex, 7);
    EXPECT_EQ(manager.Search(id, 8), 8);
    // An unknown account gives kUnknownId, while a search over all accounts gives 0.
    EXPECT_EQ(manager.Search(id + 1, 8), kUnknownId);
    EXPECT_EQ(manager.Search(kAllAccounts, 8), 0);
}

TEST_F(ProtocolsManager, ALateAccountChangesNothingOfTheCallersAndKeepsItsName)
{
    Stop();
    CServicesManager bus(1s);
    CNetworkService network(bus);
    CContactListData contacts(bus);
    Protocols::CProtocolsManager manager(bus);
    const AccountId id = manager.CreateAccountWithSettings(sample::kKind, {CNamedField::String(sample::kName, u"ann")});
    ASSERT_TRUE(WaitUntil([&] { return manager.GetAccountName(id, false) == u"ann"; }));

    manager.SetAccountSettingInt8(id, sample::kStuck, 1);
    CPopupMenu menu;
    // Comes back with false once the bus's second is over; what the account adds later must not
    // reach this menu, which the last check finds empty.
    EXPECT_FALSE(manager.InitRootMenu(id, menu));
    EXPECT_EQ(manager.GetAccountName(id, false), u"ann");

    manager.SetAccountSettingInt8(id, sample::kStuck, 0);
    ASSERT_TRUE(WaitUntil([&] { return manager.GetStatus(id) == kStatusOffline; }));
    EXPECT_TRUE(menu.IsEmpty());
}

TEST_F(ProtocolsManager, AnAccountThatIsBusyForLongStillGetsDestroy)
{
    Stop();
    CServicesManager bus(20ms);
    CNetworkService network(bus);
    CContactListData contacts(bus);
    Protocols::CProtocolsManager manager(bus);
    const AccountId id = manager.CreateAccount(sample::kKind);
    manager.SetAccountSettingInt8(id, sample::kStuck, 1);
    manager.SetStatus(id, kOnline);

    // Declared last, so the thread is joined before the manager it calls is destroyed.
    const std::jthread later([&] {
        // Ten times as long as the bus waits, so the shutdown has to go on waiting for the account
        // rather than give up with the bus.
        std::this_thread::sleep_for(200ms);
        manager.SetAccountSettingInt8(id, sample::kStuck, 0);
    });
    manager.Shutdown();
    EXPECT_THAT(manager.GetAccountSettingString(id, sample::kJournal).value_or(u"").ToUtf8(),
                testing::EndsWith("destroy;"));
}

TEST_F(ProtocolsManager, EverySubscriberHearsOfADeletionOnceThoughOneIsLate)
{
    Stop();
    CServicesManager bus(50ms);
    CNetworkService network(bus);
    CContactListData contacts(bus);
    Protocols::CProtocolsManager manager(bus);
    const AccountId id = manager.CreateAccount(sample::kKind);
    EventLog first(bus), late(bus), last(bus);
    // The order of subscription puts the late one in the middle, so there is one subscriber before
    // it and one that must be reached in spite of it.
    for (const EventLog* log : {&first, &late, &last})
        bus.Subscribe(IProtocolsManager::kGuid, events::kDeleted, log->Id());
    std::atomic<bool> lastHeard = false;
    last.On(events::kDeleted, [&](const Event&) {
        lastHeard = true;
        return 0;
    });
    late.On(events::kDeleted, [&](const Event&) {
        EXPECT_TRUE(WaitUntil([&] { return lastHeard.load(); }));
        return 0;
    });

    manager.DeleteAccount(id);
    // The deletion goes on after the call returns, so its end is awaited before the logs are read.
    ASSERT_TRUE(WaitUntil([&] { return manager.GetAccountCount() == 0; }));
    for (EventLog* log : {&first, &late, &last}) {
        log->FinishQueuedWork();
        EXPECT_EQ(log->All(events::kDeleted).size(), 1u) << log->Id();
    }
}

TEST_F(ProtocolsManager, PassesOnOnlyReportsOfTheAccountsOwnKind)
{
    const AccountId id = AddSample(u"ann");
    // The manager's listener is the last one registered before the log's.
    const ListenerId manager = Events().Id() - 1;
    const auto report = [&](const RYV_GUID& source, std::u16string_view name, AccountId account, const char16_t* text) {
        g_ServicesManager.SendToListener(manager, source, name, MakeInt(account), MakeString(text), Delivery::Wait);
    };
    Events().Clear();
    // Each of these four fails in one way: the source is not the account's kind, there is no such
    // account, a deletion is not for a protocol to report, and a status comes with a text in place
    // of the status.
    report(sample::kFirstListedKind, events::kWarning, id, u"another kind");
    report(sample::kKind, events::kWarning, id + 1, u"no account");
    report(sample::kKind, events::kDeleted, id, u"no report");
    report(sample::kKind, events::kStatusChanged, id, u"no status");
    report(sample::kKind, events::kWarning, id, u"true");
    Settle();

    const std::vector<Event> fired = Events().All();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].Text2(), u"true");
}

TEST_F(ProtocolsManager, TheGlobalStatusFollowsTheAccounts)
{
    const AccountId a = AddSample(u"a");
    const AccountId b = AddSample(u"b");
    Events().Clear();
    EXPECT_FALSE(g_ProtocolsManager->GetLogonDate(a));

    // The statuses rank 2, 11, 1, 0 and the global one is the highest held: with a at 2 and b at
    // 11 it is 2, and it becomes 11 when a goes to 11 as well.
    const struct {
        AccountId account;
        int status, global;
    } steps[] = {{a, 1, 1},  {a, 2, 2},  {b, 1, 2}, {b, 11, 2}, {a, 11, 11},
                 {a, 0, 11}, {a, 1, 11}, {b, 0, 1}, {a, 0, 0}};
    for (const auto& step : steps)
        EXPECT_EQ(Set(step.account, step.status), step.global) << "step " << &step - steps;

    const std::vector<Event> changes = Events().All(events::kStatusChanged);
    // The global change is announced before the account's own.
    EXPECT_EQ(changes.at(0).Int1(), kAllAccounts);
    EXPECT_EQ(changes.at(1).Int1(), a);
    EXPECT_GT(g_ProtocolsManager->GetLogonDate(a), CRyvTime(CRyvTime().GetUnixTime() - 600));
}

TEST_F(ProtocolsManager, AStatusForAllGoesToTheConnectedOrElseToAll)
{
    const AccountId a = AddSample(u"a");
    const AccountId b = AddSample(u"b");
    // No account is connected yet, so both get the status. Later b is offline and a is not, so
    // only a follows.
    Set(kAllAccounts, kOnline);
    EXPECT_EQ(g_ProtocolsManager->GetStatus(b), kOnline);
    Set(b, kStatusOffline);
    Set(kAllAccounts, kAway);
    EXPECT_EQ(g_ProtocolsManager->GetStatus(a), kAway);
    EXPECT_EQ(g_ProtocolsManager->GetStatus(b), kStatusOffline);
}

TEST_F(ProtocolsManager, TheGlobalStatusForgetsADeletedAccount)
{
    const AccountId online = AddSample(u"a");
    const AccountId away = AddSample(u"b");
    // Stays to the end, so that an account is left when the other two are deleted.
    AddSample(u"offline");
    Set(online, kOnline);
    Set(away, kAway);
    Events().Clear();
    // With 2 gone, the 11 of the other is the highest left; with that gone, only the offline
    // account remains.
    for (const auto& [deleted, global] : {std::pair(online, kAway), std::pair(away, kStatusOffline)}) {
        g_ProtocolsManager->DeleteAccount(deleted);
        EXPECT_TRUE(AwaitStatus(kAllAccounts, global));
        Settle();
        EXPECT_EQ(g_ProtocolsManager->GetStatus(kAllAccounts), global);
    }
}

TEST_F(ProtocolsManager, TheGlobalMenuIsWhatTheMainWindowLastSupplied)
{
    const AccountId id = AddSample(u"a");
    // Plays the main window: it fills in the title and the list of statuses that the event
    // carries.
    Events().On(events::kInitStatusInfo, [](const Event& event) {
        *ValueOf<StringPayload>(event.d1.get()) = u"Title";
        for (const int status : {2, 1, 4, 0})
            ValueOf<StatusListPayload>(event.d2.get())->Add({status, CRyvString(status), {status + 30, 99}});
        return 0;
    });
    // Changes the language away and back, which makes the manager ask for the list again, so the
    // handler above gets its turn.
    ChangeLanguage(u"Russian");
    ChangeLanguage(u"English");
    EXPECT_EQ(Events().All(events::kStatusChanged).back().Value2<StatusInfo>().caption, u"0");

    CPopupMenu menu;
    g_ProtocolsManager->GetStatusMenuInfo(kAllAccounts, 0, menu);
    CRyvString rows = menu.caption;
    for (const CPopupMenuItem& item : menu.Items())
        rows += item.kind == MenuItemKind::Separator ? u" -" : CRyvString(item.checked ? u" *" : u" ") + item.text;
    // Status 1 is left out, offline comes last after a separator, and the star marks the present
    // one.
    EXPECT_EQ(rows, u"Title 2 4 - *0");

    const CPopupMenuItem& item = menu.GetItem(1);
    // The icon is 4 + 30; the second layer, 99, is not taken over into the menu.
    EXPECT_EQ(item.icons, LayeredIcon{34});
    item.handler(kAllAccounts, item.userData);
    EXPECT_TRUE(AwaitStatus(id, 4));
}

// The sanitizers are the judges of this one.
TEST_F(ProtocolsManager, AccountsAreDeletedAndShutDownInTheMiddleOfTraffic)
{
    Peer echo("network_peer.py", {folder.Path(), "echo"});
    const CNamedField port = CNamedField::Int16(sample::kEchoPort, std::stoi(echo.ReadLine()));
    const auto awaitTraffic = [&](AccountId account) {
        return Events().Next(events::kMessageReceived, [account](const Event& event) {
            return g_ContactListData->GetItemAccount(event.Int1()) == account;
        });
    };
    AddAccount(sample::kKind, {port, CNamedField::String(sample::kName, u"stays")});

    for (int round = 0; round < 5; ++round) {
        // Like the main window's listener, the log calls the services for as long as it is let.
        Events().On(events::kMessageReceived, [](const Event& event) {
            g_ProtocolsManager->GetAccountName(g_ContactListData->GetItemAccount(event.Int1()), true);
            return 0;
        });
        const AccountId doomed = AddAccount(sample::kKind, {port});
        g_ProtocolsManager->SetStatus(kAllAccounts, kOnline);
        // Both accounts have to be receiving before one is deleted, or the deletion and the
        // restart would not meet any traffic.
        ASSERT_TRUE(awaitTraffic(kFirstId) && awaitTraffic(doomed));
        g_ProtocolsManager->DeleteAccount(doomed);
        ASSERT_TRUE(WaitUntil([] { return g_ProtocolsManager->GetAccountCount() == 1; }));
        // Shuts down at once while the account that stays is still receiving, and loads it again
        // as the first.
        Restart();
        EXPECT_THAT(Names(), ElementsAre(u"stays"));
    }
}

} // namespace
