// The menus of the account's three status buttons. Their handlers run on the main thread.

#include "protos/tuk/account.h"

#include "protos/tuk/pages/dialogs.h"

namespace tuk {
namespace {

void StatusMenuItemHandler(AccountId id, uintptr_t status)
{
    PostToAccount(id, [status](OscarAccount& account) { account.SetStatus(static_cast<int>(status)); });
}

void PrivacyMenuItemHandler(AccountId id, uintptr_t mode)
{
    PostToAccount(id, [mode](OscarAccount& account) { account.SetPrivacyMode(static_cast<PrivacyMode>(mode)); });
}

void XStatusMenuItemHandler(AccountId id, uintptr_t userData)
{
    const int xStatus = static_cast<int>(userData);
    // Taking the X-status off needs no texts, so no dialog opens.
    if (xStatus == 0) {
        PostToAccount(id, [](OscarAccount& account) { account.SetXStatus(0); });
        return;
    }

    const auto account = Accounts().Find(id);
    if (!account)
        return;
    // The dialog works on texts fetched beforehand, not on the account's own. If there are none,
    // or the dialog is not confirmed, the account keeps its texts and its X-status. `account`
    // stays in scope for the whole query, which keeps the bare pointer `own` usable.
    auto texts = account->Query([own = account.get(), xStatus] { return own->XStatuses().GetTexts(xStatus); });
    if (!texts || !XStatusDialog::Run(account->Bus(), *texts))
        return;
    // The texts are captured by value, because the posted function may run after this handler has
    // returned. They are stored before SetXStatus sends the location info.
    PostToAccount(id, [xStatus, texts = *texts](OscarAccount& own) {
        own.XStatuses().SetTexts(xStatus, texts);
        own.SetXStatus(xStatus);
    });
}

void BuildStatusMenu(CPopupMenu& menu)
{
    using enum Status;
    const std::vector<Status> sections[] = {
        {FreeForChat, Evil, Depression, AtHome, AtWork},
        {Lunch, Away, NotAvailable, Occupied, DoNotDisturb},
        {Online, Invisible, InvisibleForAll},
        {Offline},
    };

    for (const auto& section : sections) {
        // Comparing addresses tells the first section from the rest, so separators stand only
        // between sections: four sections give three separators among 14 statuses.
        if (&section != sections)
            menu.AddItem(CPopupMenuItem::Separator());
        for (const Status status : section) {
            const StatusInfo info = DescribeStatus(status);
            menu.AddItem({.text = info.caption,
                          .icons = info.icon,
                          .handler = StatusMenuItemHandler,
                          .userData = static_cast<uintptr_t>(status)});
        }
    }
}

void BuildXStatusMenu(CPopupMenu& menu, int current)
{
    // Runs from 0 up to and including kXStatusCount, one row more than there are X-statuses. Row 0
    // takes the X-status off, and each row's number comes back to the handler as its userData.
    for (int xStatus = 0; xStatus <= kXStatusCount; ++xStatus) {
        menu.AddItem(CPopupMenuItem::Action(Image(XStatusImage(xStatus)), {}, XStatusMenuItemHandler, xStatus,
                                            xStatus == current));
    }
}

void BuildPrivacyMenu(CPopupMenu& menu, PrivacyMode current)
{
    // The rows follow the order of kPrivacyLooks, and a mode added there appears here by itself.
    for (const auto& [mode, caption, image] : kPrivacyLooks) {
        menu.AddItem(CPopupMenuItem::Action(Image(image), Text(caption), PrivacyMenuItemHandler,
                                            static_cast<uintptr_t>(mode), mode == current));
    }
}

} // namespace

int OscarAccount::GetStatusMenuInfo(int menuKind, CPopupMenu& menu)
{
    // A kind that matches no button leaves `menu` as it came and still returns 0. Only the status
    // menu gets a caption.
    switch (StatusButton{menuKind}) {
    case StatusButton::Status:
        menu.caption = GetName() + u" " + GetScreenName();
        BuildStatusMenu(menu);
        break;
    case StatusButton::XStatus: BuildXStatusMenu(menu, m_xStatus); break;
    case StatusButton::Privacy: BuildPrivacyMenu(menu, m_privacyMode); break;
    }
    return 0;
}

} // namespace tuk
