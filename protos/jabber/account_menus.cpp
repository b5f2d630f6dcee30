/*
 * Builds the account's status, list and message window menus and carries out the commands chosen
 * in them. The Init methods cut a ready menu down to what the connection state allows, then add
 * the entries for authorization. A menu item carries a plain number instead of a pointer to the
 * account. Its handler looks the account up by id when the item is chosen and posts the work to
 * the account's own thread.
 */
#include "protos/jabber/account.h"
#include "protos/jabber/resources.h"
#include "sdk/list_menu_commands.h"

namespace jabber {

namespace {

constexpr int kStatusMenu = 0;

// The handlers run on the main thread, when the account may be gone.
void PostTo(uintptr_t accountId, std::function<void(XmppAccount&)> task)
{
    // An account that is gone is not found, and the command is dropped. std::ref is needed because
    // bind_front would otherwise try to copy the account into the task.
    if (const auto account = Accounts().Find(static_cast<AccountId>(accountId)))
        account->Post(std::bind_front(std::move(task), std::ref(*account)));
}

// Here the account comes first and the item's own value, the status, second. The contact handlers
// below get the contact first, and their item's value is the account id.
void XmppStatusMenuHandler(uint32_t accountId, uintptr_t status)
{
    PostTo(accountId, [status](XmppAccount& account) { account.SetStatus(static_cast<int>(status)); });
}

void RequestAuthorizationHandler(uint32_t contact, uintptr_t accountId)
{
    PostTo(accountId, [contact](XmppAccount& account) { account.SendSubscription(contact, "subscribe"); });
}

void GrantAuthorizationHandler(uint32_t contact, uintptr_t accountId)
{
    PostTo(accountId, [contact](XmppAccount& account) { account.SendSubscription(contact, "subscribed"); });
}

void RevokeAuthorizationHandler(uint32_t contact, uintptr_t accountId)
{
    // In XMPP "unsubscribed" both refuses a pending request and takes back a permission given
    // earlier, so declining can reuse this handler.
    PostTo(accountId, [contact](XmppAccount& account) { account.SendSubscription(contact, "unsubscribed"); });
}

void IgnoreAuthorizationHandler(uint32_t contact, uintptr_t accountId)
{
    PostTo(accountId, [contact](XmppAccount& account) { account.ClearAuthRequest(contact); });
}

void AcceptAuthorizationHandler(uint32_t contact, uintptr_t accountId)
{
    // Two tasks are posted, the answer first and the clearing of the request after it.
    GrantAuthorizationHandler(contact, accountId);
    IgnoreAuthorizationHandler(contact, accountId);
}

void DeclineAuthorizationHandler(uint32_t contact, uintptr_t accountId)
{
    RevokeAuthorizationHandler(contact, accountId);
    IgnoreAuthorizationHandler(contact, accountId);
}

void KeepItems(CPopupMenu& menu, const std::map<int, bool>& keep)
{
    // The map is a list of what may stay: a command missing from it is removed just like one
    // marked false. The contains test has to come first, since at throws for a missing key.
    menu.RemoveItemsIf(
        [&](const CPopupMenuItem& item) { return !keep.contains(item.commandId) || !keep.at(item.commandId); });
}

} // namespace

int XmppAccount::GetStatusInfo(int status, StatusInfo& info)
{
    // For a status that has no description, info keeps what the caller put in.
    info = DescribeStatus(m_kind, Status{status}).value_or(info);
    return 0;
}

int XmppAccount::GetStatusMenuInfo(int menuKind, CPopupMenu& menu)
{
    if (menuKind != kStatusMenu)
        return 0;

    using enum Status;
    menu.caption = GetName() + u' ' + m_settings.BuildOwnJid();
    for (const Status status : {FreeForChat, Evil, Depression, AtHome, AtWork, Lunch, Away, NotAvailable, Occupied,
                                DoNotDisturb, Online, Invisible, InvisibleForAll, Offline}) {
        // The separators split the fourteen entries into groups of five, five, three and one, with
        // Offline alone at the end.
        if (status == Lunch || status == Online || status == Offline)
            menu.AddItem(CPopupMenuItem::Separator());
        // The result of FindStatus is dereferenced unchecked, so a status added to this list must
        // be known to it.
        menu.AddItem(CPopupMenuItem::Action(Image(m_kind, status), Text(FindStatus(status)->caption),
                                            XmppStatusMenuHandler, static_cast<uintptr_t>(status)));
    }
    return 0;
}

int XmppAccount::InitRootMenu(CPopupMenu& menu)
{
    using namespace root_menu;
    if (!IsOnline()) {
        menu.RemoveItemsIf([](const CPopupMenuItem& item) {
            return item.commandId == kGroupSeparator || item.commandId == kCreateGroup;
        });
    }
    return 0;
}

// Whatever would change the roster is offered only while the server can be told.
int XmppAccount::InitGroupMenu(ContactId group, CPopupMenu& menu)
{
    using namespace group_menu;
    // Group 0 can be deleted even offline but never renamed. Offline, group 7 keeps only the open
    // and close commands, while group 0 also keeps the separator and the delete command.
    const bool deletable = IsOnline() || !group;
    KeepItems(menu, {{kOpenGroups, true},
                     {kCloseGroups, true},
                     {kEditSeparator, deletable},
                     {kCreateGroup, IsOnline()},
                     {kRenameGroup, IsOnline() && group},
                     {kDeleteGroup, deletable}});
    return 0;
}

int XmppAccount::InitContactMenu(ContactId contact, CPopupMenu& menu)
{
    using namespace contact_menu;
    // A contact in group 0 counts as not listed: it can be deleted offline, but not renamed or
    // moved even when online.
    const bool listed = m_host.list.GetContactGroup(contact) != 0;
    const bool deletable = IsOnline() || !listed;
    KeepItems(menu, {{kSendMessage, true},
                     {kDetailsSeparator, true},
                     {kDetails, true},
                     {kHistory, true},
                     {kCopyName, true},
                     {kEditSeparator, deletable},
                     {kRename, IsOnline() && listed},
                     {kDelete, deletable},
                     {kMoveToGroup, IsOnline() && listed}});
    // The authorization commands below send presence to the contact, so offline the menu ends
    // here.
    if (!IsOnline())
        return 0;

    const auto add = [&](AuthorizationImage image, TextId text, MenuItemHandler handler) {
        menu.AddItem(CPopupMenuItem::Action(Image(image), Text(text), handler, GetAccountId()));
    };
    // A contact without a stored subscription is treated as having none.
    const Subscription subscription = StoredSubscription(contact).value_or(Subscription::None);
    menu.AddItem(CPopupMenuItem::Separator());
    if (!WeSeeContact(subscription))
        add(AuthorizationImage::Request, TextId::RequestAuthorization, RequestAuthorizationHandler);
    if (ContactSeesUs(subscription))
        add(AuthorizationImage::Decline, TextId::RevokeAuthorization, RevokeAuthorizationHandler);
    else
        add(AuthorizationImage::Accept, TextId::GrantAuthorization, GrantAuthorizationHandler);
    return 0;
}

int XmppAccount::InitMessageWindowMenu(ContactId contact, CPopupMenu& menu)
{
    const XmppContactItem* item = m_contacts.Find(AddressOf(contact));
    // The submenu appears only while the contact's request for authorization is waiting for an
    // answer.
    if (!IsOnline() || !item || !item->asksAuthorization)
        return 0;

    CPopupMenu answers;
    const auto add = [&](int image, TextId text, MenuItemHandler handler) {
        answers.AddItem(CPopupMenuItem::Action(image, Text(text), handler, GetAccountId()));
    };
    add(Image(AuthorizationImage::Accept), TextId::Accept, AcceptAuthorizationHandler);
    add(Image(AuthorizationImage::Decline), TextId::Decline, DeclineAuthorizationHandler);
    // Ignoring only clears the request, whereas the two answers above also send a reply.
    add(kNoImage, TextId::Ignore, IgnoreAuthorizationHandler);
    menu.InsertItem(0,
                    CPopupMenuItem::Submenu(Image(AuthorizationImage::Request), Text(TextId::Authorization), answers));
    return 0;
}

} // namespace jabber
