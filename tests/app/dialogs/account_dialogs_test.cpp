/*
 * Drives the account, details, about and user search dialogs through a scripted screen, against a
 * test plugin linked into the program's folder. The fixture itself serves as the account maker, so
 * the accounts that the program creates are Account objects, which record the calls they get.
 * Steps for a modal dialog have to be queued with InNextModal before the action that opens it, and
 * dialogs that follow one another take their steps in the order of queueing.
 */
#include "app/ui/dialogs/about_dlg.h"
#include "app/ui/dialogs/account_dialogs.h"
#include "app/ui/dialogs/find_users_dlg.h"
#include "sdk/found_user.h"
#include "sdk/protocol_account.h"
#include "tests/app/dialogs/dialog_test.h"
#include "tests/app/dialogs/relay_plugin.h"

#include <list>

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

constexpr int kField = 1500;

// One field, which shows the account's setting of the same name as the page.
class Page : public UI::CRyvWMUI_SettingsPan {
public:
    Page(AccountId account, CRyvString key) : m_account(account), m_key(std::move(key)) {}

    CRyvString GetCaption() override { return m_key; }
    LayeredIcon GetIcons() override { return {}; }
    UI::PanTemplate GetTemplate() override { return {nullptr, {1, {EditRow(kField, u"Field")}}}; }

    bool DoDataExchange(UI::Exchange direction) override
    {
        const Edit field(Handle(), kField);
        if (direction == UI::Exchange::Load)
            field.SetText(g_ProtocolsManager->GetString(m_account, m_key).value_or(u""));
        else
            g_ProtocolsManager->SetString(m_account, m_key, field.GetText());
        return true;
    }

private:
    AccountId m_account;
    CRyvString m_key;
};

// Global because the menu handler in InitFindMenu captures nothing. It outlives a fixture, so a
// test that reads it clears it first.
std::vector<std::pair<uint32_t, uintptr_t>> g_handled;

class Account : public ProtocolAccount {
public:
    using ProtocolAccount::ProtocolAccount;

    int GetAccountName(CRyvString& name) override
    {
        name = g_ProtocolsManager->GetString(GetAccountId(), u"Name").value_or(u"");
        return 0;
    }
    int GetOptionsDlgInfo(PaneList& panes) override { return AddPages(panes); }
    int GetAccountDetailsDlgInfo(PaneList& panes) override { return AddPages(panes); }
    int GetContactDetailsDlgInfo(ContactId, PaneList& panes) override { return AddPages(panes); }
    int GetFindUserDlgInfo(PaneList& panes) override { return AddPages(panes); }
    // emplace_back returns the new element, so the caller gets the search kind itself as the
    // result: 1 for the searches below.
    int Search(int kind) override { return searches.emplace_back(kind); }
    int ContactAddedToNotInList(ContactId contact) override { return strangers.emplace_back(contact); }
    int InitFindMenu(ContactId, CPopupMenu& menu) override
    {
        const auto handler = [](uint32_t contact, uintptr_t data) { g_handled.emplace_back(contact, data); };
        // Gives 0 unless AddItem returns a negative number. The 7 comes back to the handler as its
        // data.
        return menu.AddItem(CPopupMenuItem::Action(kNoImage, u"Wave", handler, 7)) < 0;
    }

    std::vector<int> searches;
    std::vector<ContactId> strangers;

private:
    int AddPages(PaneList& panes)
    {
        // Both pages have a field with the id kField. A test taps a caption to choose the page;
        // without a tap it fills in Name.
        for (const auto* key : {u"Name", u"Town"})
            panes.panes.push_back(std::make_shared<Page>(GetAccountId(), key));
        return 0;
    }
};

class AccountDialogs : public DialogTest, public IAccountMaker {
protected:
    AccountDialogs()
    {
        // The host is stopped and started again around the linking so that it starts with the
        // plugin in place, and the maker is registered with the newly started services.
        Stop();
        std::filesystem::create_directories(folder.Path() / "Protos/Relay");
        std::filesystem::create_symlink(RELAY_PLUGIN, folder.Path() / "Protos/Relay/Relay.so");
        Start();
        g_ServicesManager.RegisterService<IAccountMaker>(this);
    }
    // Members are destroyed before the base classes, so the host has to stop here, while the
    // accounts still exist.
    ~AccountDialogs() override { Stop(); }

    Services::ListenerId MakeAccount(AccountId account, Services::ListenerId owner) override
    {
        // A listener id of 0 stands for an account that could not be made. The list never moves
        // its elements, so accounts made earlier keep their addresses.
        return refuse ? 0 : accounts.emplace_back(&g_ServicesManager, account, owner).GetListenerId();
    }

    std::vector<std::string> Rows(int listId, int column = 0)
    {
        const ListView list(ui.FindControl(listId));
        std::vector<std::string> rows;
        for (int row = 0; row < list.GetItemCount(); ++row)
            rows.push_back(CRyvString(list.GetItemText(row, column)).ToUtf8());
        return rows;
    }

    std::list<Account> accounts;
    bool refuse = false;
};

TEST_F(AccountDialogs, AccountsAreAddedSetUpAndDeletedWhateverClosesTheOptions)
{
    constexpr int kList = 1000;
    const auto setUp = [&](std::u16string_view name, int closingKey) {
        // Captured by value, because the steps run after setUp has returned.
        ui.InNextModal([=, this] {
            SetWindowText(ui.FindControl(kField), name);
            SetFocus(ui.FindControl(kField));
            ui.Key(closingKey);
        });
    };
    const auto chooseKind = [&] { ui.InNextModal([&] { ui.TapText(u"Relay net"); }); };

    InOptions(u"Accounts", [&] {
        ui.TapText(u"Settings");
        ui.TapText(u"Delete");
        // The first two dialogs are accepted and the third is cancelled: its account is still
        // added, but the name eve is never stored, so that row shows no name.
        for (const auto& [name, key] : {std::pair{u"ann", VK_RETURN}, {u"bob", VK_RETURN}, {u"eve", VK_TSOFT2}}) {
            chooseKind();
            setUp(name, key);
            ui.TapText(u"Add");
        }
        refuse = true;
        chooseKind();
        ui.TapText(u"Add");
        EXPECT_THAT(Rows(kList), ElementsAre("Relay net ann", "Relay net bob", "Relay net <empty>"));

        ui.TapText(u"Relay net ann");
        ui.TapText(u"Delete");
        // After ann is deleted, Return on the list opens the settings of bob, the row then
        // selected, and renames him to rob.
        setUp(u"rob", VK_RETURN);
        SetFocus(ui.FindControl(kList));
        ui.Key(VK_RETURN);
        EXPECT_THAT(Rows(kList), ElementsAre("Relay net rob", "Relay net <empty>"));
    });
    Settle();
    InOptions(u"Accounts", [&] { EXPECT_THAT(Rows(kList), ElementsAre("Relay net rob", "Relay net <empty>")); });
}

TEST_F(AccountDialogs, WhatIsTypedAtOnceGoesToTheNewAccountsFirstField)
{
    InOptions(u"Accounts", [&] {
        ui.InNextModal([&] { ui.TapText(u"Relay net"); });
        // Nothing here sets the focus, so the text reaches the Name field only if the dialog
        // focuses it on opening.
        ui.InNextModal([&] {
            ui.Type(u"ann");
            ui.Key(VK_RETURN);
        });
        ui.TapText(u"Add");
        EXPECT_THAT(Rows(1000), ElementsAre("Relay net ann"));
    });
}

TEST_F(AccountDialogs, EveryPageLoadsAgainWhenItsOwnDetailsArrive)
{
    const AccountId account = AddAccount(kKind);
    const ContactId contact = g_ContactListData->AddContact(account, 0);
    const auto check = [&](uint32_t shown, void (*arrived)(uint32_t)) {
        ui.InNextModal([=, this] {
            const CRyvString town = CRyvString::FromNumber(shown);
            g_ProtocolsManager->SetString(account, u"Town", town);
            // shown + 1 is someone else's id, so the page must keep its old text.
            arrived(shown + 1);
            ui.TapText(u"Town");
            EXPECT_FALSE(ui.Shows(town));
            ui.TapText(u"Name");
            // Sent while the Name page is in front, to show that the hidden Town page loads again
            // as well.
            arrived(shown);
            ui.TapText(u"Town");
            EXPECT_TRUE(ui.Shows(town));

            SetWindowText(ui.FindControl(kField), u"Updated");
            ui.TapText(u"Update");
            SetWindowText(ui.FindControl(kField), u"Dropped");
            ui.TapText(u"Close");
            EXPECT_EQ(g_ProtocolsManager->GetString(account, u"Town"), u"Updated");
        });
    };
    check(account, NotifyAccountDetailsDlg);
    ShowAccountDetailsDlg({}, account);
    check(contact, RefreshContactDetails);
    ShowContactDetails({}, contact);

    // With nothing open, and for those who are gone, these return at once.
    RefreshContactDetails(contact);
    ShowContactDetails({}, contact + 1);
    ShowAccountOptions(account + 1, {});
    ShowFindUsers({}, account + 1, {});
}

TEST_F(AccountDialogs, AboutBoxCreditsEveryProtocol)
{
    ui.InNextModal([&] {
        EXPECT_TRUE(ui.Shows(u"Build: 2101 beta"));
        EXPECT_THAT(CRyvString(GetWindowText(ui.FindControl(1056))).ToUtf8(),
                    EndsWith("\r\n\r\nRelay net protocol:\r\nWritten by the tests\r\n\r\nThanks to All!"));
        ui.Key(VK_TSOFT2);
        ui.TapText(u"OK");
    });
    ShowAbout({});
}

class FindUsers : public AccountDialogs {
protected:
    static constexpr int kList = 1022;

    void Run(const std::function<void()>& steps)
    {
        ui.InNextModal([&] {
            steps();
            ui.Key(VK_ESCAPE);
        });
        ShowFindUsers({}, account, [this](ContactId contact) { chats.push_back(contact); });
    }

    ContactId Deliver(const CRyvString& name, uint16_t gender = 0, uint16_t age = 0)
    {
        // The same name gives the same contact, so two deliveries of ann make two rows for one
        // contact.
        const ContactId contact = g_ContactListData->FindOrCreateTemporaryContact(account, name);
        DeliverSearchResult({.contact = contact, .screenName = name, .gender = gender, .age = age});
        return contact;
    }

    void FromMenuOf(int row, std::u16string_view item)
    {
        ListView(ui.FindControl(kList)).Select(row);
        SetFocus(ui.FindControl(kList));
        // Results that arrive while the menu is open must not change which row the chosen item
        // acts on.
        ui.InNextModal([&] {
            for (int late = 0; late < 3; ++late)
                Deliver(u"late");
            ui.TapText(item);
        });
        ui.Key(VK_APPS);
    }

    // Initialised after the base class constructor, which has the plugin and the maker ready by
    // then.
    const AccountId account = AddAccount(kKind);
    std::vector<ContactId> chats;
};

TEST_F(FindUsers, ListsResultsUntilTheSearchEndsOrIsStopped)
{
    Run([&] {
        ui.TapText(u"Result");
        ui.TapText(u"Search");
        EXPECT_THAT(accounts.front().searches, IsEmpty());

        ui.TapText(u"Town");
        SetWindowText(ui.FindControl(kField), u"Oslo");
        ui.TapText(u"Search");
        EXPECT_EQ(g_ProtocolsManager->GetString(account, u"Town"), u"Oslo");
        // Gender 2 is shown as M and 1 as F; gender 3 and the ages 0 and 1000 are left out, so the
        // last row is blank.
        for (const auto& [gender, age] : {std::pair{2, 30}, {1, 0}, {0, 30}, {3, 1000}})
            Deliver(u"1", gender, age);
        ui.TapText(u"Stop");
        Deliver(u"late");
        EXPECT_THAT(Rows(kList, 5), ElementsAre("M - 30", "F", "30", ""));

        ui.TapText(u"Search");
        Deliver(u"2");
        // An empty result ends the search and turns the first soft key back to Search. The second
        // search has replaced the rows of the first.
        DeliverSearchResult({});
        EXPECT_EQ(ui.SoftKeyCaption(0), u"Search");
        EXPECT_THAT(Rows(kList), ElementsAre("2"));
    });
    EXPECT_THAT(accounts.front().searches, ElementsAre(1, 1)) << "closing starts no search";
    Deliver(u"after closing");
}

TEST_F(FindUsers, AResultBecomesOneContactHoweverOftenItIsWrittenTo)
{
    g_handled.clear();
    Run([&] {
        ui.TapText(u"Search");
        const ContactId ann = Deliver(u"ann");
        Deliver(u"ann");
        const ContactId bob = Deliver(u"bob");
        g_ContactListData->SetItemString(ann, item_keys::kAlias, u"Annie");

        FromMenuOf(2, u"Wave");
        EXPECT_THAT(g_handled, ElementsAre(std::pair{bob, 7}));
        FromMenuOf(2, u"Copy contact name");
        EXPECT_EQ(GetClipboardText(), u"bob");

        // Rows 0 and 1 are the same temporary contact. Three messages must put one permanent
        // contact on the list, with the alias set above, and report it as a stranger once.
        for (const int row : {0, 0, 1})
            FromMenuOf(row, u"Send message");
        FromMenuOf(0, u"Clear");
        EXPECT_THAT(Rows(kList), IsEmpty());
    });

    Settle();
    const ContactId listed = FindContact(account, u"ann");
    EXPECT_EQ(DescribeList(account), "ann");
    EXPECT_EQ(g_ContactListData->GetItemString(listed, item_keys::kAlias), u"Annie");
    EXPECT_THAT(chats, ElementsAre(listed, listed, listed));
    EXPECT_THAT(accounts.front().strangers, ElementsAre(listed));
}

} // namespace
