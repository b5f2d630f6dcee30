// Fitting the program's menus of the account, a group, a contact and a chat to the account's state.
// The handlers run on the main thread; their user data is the account's id.

#include "protos/tuk/account.h"

#include "protos/tuk/pages/dialogs.h"
#include "sdk/list_menu_commands.h"

#include <algorithm>

namespace tuk {
namespace {

using Answer = OscarAccount::AuthorizationAnswer;

CRyvString ItemText(const OscarAccount& account, ContactId item, std::u16string_view key)
{
    return account.Bus().GetService<Services::IContactListData>()->GetItemString(item, key).value_or(u"");
}

// The menu item holds the account's id and not a pointer, so a click that comes after the account
// has gone finds nothing and does nothing. The other handlers look the account up in the same way.
void OnAddContact(ContactId, uintptr_t id)
{
    if (const auto account = Accounts().Find(id))
        AddContactDialog::Run(*account, {});
}

void OnAddContactToGroup(ContactId group, uintptr_t id)
{
    if (const auto account = Accounts().Find(id))
        AddContactDialog::Run(*account, {.group = group});
}

// The dialog opens with the contact's name and alias filled in; the group is left unset.
void OnAddToContactList(ContactId contact, uintptr_t id)
{
    if (const auto account = Accounts().Find(id)) {
        AddContactDialog::Run(*account, {.screenName = ItemText(*account, contact, item_keys::kAccountName),
                                         .alias = ItemText(*account, contact, item_keys::kAlias)});
    }
}

void OnRequestAuthorization(ContactId contact, uintptr_t id)
{
    const auto account = Accounts().Find(id);
    if (!account)
        return;
    // The list may change while the dialog is open, so the name is taken now.
    const CRyvString name = ItemText(*account, contact, item_keys::kAccountName);
    CRyvString reason = Text(TextId::DefaultRequestReason);
    // A contact without a name opens no dialog. The request is sent through the id again, not
    // through the account found above, and the lambda has its own copies of name and reason
    // because it may run later.
    if (!name.IsEmpty() && AuthRequestDialog::Run(account->Bus(), reason))
        PostToAccount(id, [name, reason](OscarAccount& own) { own.RequestAuthorization(name, reason); });
}

// A handler that calls an operation of the account with the contact and these further arguments.
template <auto kOperation, auto... kArguments>
void Call(ContactId contact, uintptr_t id)
{
    // The operation and its further arguments are template arguments, so each use is a plain
    // function that fits into the constant tables below. For example,
    // Call<&OscarAccount::AddToPrivacyList, ItemType::Ignore> on contact 42 runs
    // AddToPrivacyList(42, ItemType::Ignore) on the account.
    PostToAccount(id, [contact](OscarAccount& account) { (account.*kOperation)(contact, kArguments...); });
}

// Holds only constants, which lets the commands be constexpr. Text and image are looked up in For,
// each time a menu is built.
struct MenuCommand {
    TextId text;
    std::optional<ImageId> image;
    MenuItemHandler handler;

    CPopupMenuItem For(AccountId account) const
    {
        return CPopupMenuItem::Action(image ? Image(*image) : kNoImage, Text(text), handler, account);
    }
};

constexpr MenuCommand kAddContact{TextId::AddContact, ImageId::AddContact, OnAddContact};
constexpr MenuCommand kAddContactToGroup{TextId::AddContact, ImageId::AddContact, OnAddContactToGroup};
constexpr MenuCommand kAddToContactList{TextId::AddToContactList, ImageId::AddContact, OnAddToContactList};
constexpr MenuCommand kRequestXStatus{TextId::RequestXStatus, ImageId::XStatusMode,
                                      Call<&OscarAccount::RequestXStatusText>};
constexpr MenuCommand kRequestAuthorization{TextId::AuthorizationRequest, ImageId::AuthorizationRequest,
                                            OnRequestAuthorization};

// The submenu shows the answers in this order.
constexpr MenuCommand kAuthorizationAnswers[] = {
    {TextId::Accept, ImageId::AuthorizationAccept, Call<&OscarAccount::AnswerAuthorization, Answer::Accept>},
    {TextId::Decline, ImageId::AuthorizationDecline, Call<&OscarAccount::AnswerAuthorization, Answer::Decline>},
    {TextId::Ignore, std::nullopt, Call<&OscarAccount::AnswerAuthorization, Answer::Ignore>},
};

// Of the two commands a menu shows one: remove if the flag is set, add if not.
struct ListToggle {
    bool ListMembership::*isOn;
    MenuCommand add;
    MenuCommand remove;
};

// The list is a template parameter because Call needs it at compile time. The flag passed as isOn
// must belong to the same list, which the compiler cannot check.
template <ItemType kList>
constexpr ListToggle Toggle(bool ListMembership::*isOn, ImageId image, TextId add, TextId remove)
{
    return {isOn,
            {add, image, Call<&OscarAccount::AddToPrivacyList, kList>},
            {remove, image, Call<&OscarAccount::RemoveFromPrivacyList, kList>}};
}

constexpr ListToggle kListToggles[] = {
    Toggle<ItemType::Visible>(&ListMembership::visible, ImageId::AddToVisibleList, TextId::AddToVisibleList,
                              TextId::RemoveFromVisibleList),
    Toggle<ItemType::Invisible>(&ListMembership::invisible, ImageId::AddToInvisibleList, TextId::AddToInvisibleList,
                                TextId::RemoveFromInvisibleList),
    Toggle<ItemType::Ignore>(&ListMembership::ignored, ImageId::AddToIgnoreList, TextId::AddToIgnoreList,
                             TextId::RemoveFromIgnoreList),
};

// A position is good only until the menu changes, since an insertion ahead of it shifts the item.
// Callers ask after RemoveItemsIf, so nullopt can also mean that the command has just been taken
// out.
std::optional<int> PositionOf(const CPopupMenu& menu, int commandId)
{
    const auto& items = menu.Items();
    const auto found = std::ranges::find(items, commandId, &CPopupMenuItem::commandId);
    return found == items.end() ? std::nullopt : std::optional<int>(found - items.begin());
}

} // namespace

// Creating a group and adding a contact both need the server, so offline the first is removed and
// the second is not offered.
int OscarAccount::InitRootMenu(CPopupMenu& menu)
{
    using namespace root_menu;
    if (!IsConnected(m_status)) {
        menu.RemoveItemsIf([](const CPopupMenuItem& item) {
            return item.commandId == kGroupSeparator || item.commandId == kCreateGroup;
        });
    } else if (PositionOf(menu, kSettingsSeparator)) {
        menu.AddItem(kAddContact.For(GetAccountId()));
    }
    return 0;
}

int OscarAccount::InitGroupMenu(ContactId group, CPopupMenu& menu)
{
    using namespace group_menu;
    const bool online = IsConnected(m_status);
    // Lists what may stay; a command that is not named here is removed, including any that the
    // program adds to its menu later.
    const auto stays = [&](int commandId) {
        switch (commandId) {
        case kOpenGroups:
        case kCloseGroups: return true;
        case kEditSeparator:
        // Group 0 can be emptied offline as well, because DeleteGroup handles its contacts without
        // asking the server. It cannot be renamed at all.
        case kDeleteGroup: return online || group == 0;
        case kCreateGroup: return online;
        case kRenameGroup: return online && group != 0;
        default: return false;
        }
    };
    menu.RemoveItemsIf([&](const CPopupMenuItem& item) { return !stays(item.commandId); });

    if (PositionOf(menu, kDeleteGroup)) {
        menu.AddItem(CPopupMenuItem::Separator());
        menu.AddItem(kAddContactToGroup.For(GetAccountId()));
    }
    return 0;
}

int OscarAccount::InitContactMenu(ContactId contact, CPopupMenu& menu)
{
    using namespace contact_menu;
    const bool online = IsConnected(m_status);
    const bool inGroup = m_contactList.GetContactGroup(contact) != 0;
    // As in the group menu, unnamed commands are removed. Offline, a contact in a group keeps only
    // what needs no edit on the server, while one outside the groups can still be deleted.
    const auto stays = [&](int commandId) {
        switch (commandId) {
        case kSendMessage:
        case kDetailsSeparator:
        case kDetails:
        case kHistory:
        case kCopyName: return true;
        case kEditSeparator:
        case kDelete: return online || !inGroup;
        case kRename:
        case kMoveToGroup: return online && inGroup;
        default: return false;
        }
    };
    menu.RemoveItemsIf([&](const CPopupMenuItem& item) { return !stays(item.commandId); });
    // Everything added below needs a connection.
    if (!online)
        return 0;

    const AccountId id = GetAccountId();
    const RosterEntry* entry = m_roster.FindContact(contact);
    if (const auto position = PositionOf(menu, kDelete); position && !inGroup)
        menu.InsertItem(*position, kAddToContactList.For(id));
    // The position is looked up afresh, as the insertion above may have shifted the items. The
    // request goes directly below the message command.
    if (const auto position = PositionOf(menu, kSendMessage); position && entry && XStatusOf(*entry) != 0)
        menu.InsertItem(*position + 1, kRequestXStatus.For(id));
    // This comes after the x-status request and so lands above it when the message command is
    // first: x-status goes in at 1, then this one at 1 pushes it to 2.
    if (entry && entry->item.AwaitsAuthorization())
        menu.InsertItem(1, kRequestAuthorization.For(id));

    // Membership is looked up by name and not through the entry, which may be null here.
    const ListMembership lists = m_roster.GetListMembership(NameOf(contact));
    menu.AddItem(CPopupMenuItem::Separator());
    for (const ListToggle& toggle : kListToggles)
        menu.AddItem((lists.*toggle.isOn ? toggle.remove : toggle.add).For(id));
    return 0;
}

// The menu is left as it came if the account is offline or the contact has no entry.
int OscarAccount::InitMessageWindowMenu(ContactId contact, CPopupMenu& menu)
{
    const RosterEntry* entry = m_roster.FindContact(contact);
    if (!IsConnected(m_status) || !entry)
        return 0;

    // The answers are offered only while the entry is marked as having asked, and they go to the
    // top of the menu as one submenu.
    if (entry->authorizationAsked) {
        CPopupMenu answers;
        for (const MenuCommand& answer : kAuthorizationAnswers)
            answers.AddItem(answer.For(GetAccountId()));
        menu.InsertItem(0, CPopupMenuItem::Submenu(Image(ImageId::AuthorizationRequest), Text(TextId::Authorization),
                                                   std::move(answers)));
    }
    if (XStatusOf(*entry) != 0)
        menu.AddItem(kRequestXStatus.For(GetAccountId()));
    return 0;
}

} // namespace tuk
