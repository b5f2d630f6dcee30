#include "protos/tuk/pages/dialogs.h"

#include "protos/tuk/account.h"

#include <algorithm>

namespace tuk {
namespace {

constexpr size_t kLongestText = 255;

enum : int {
    kXStatusTitle = 1040,
    kXStatusText = 1041,
    kScreenName = 1049,
    kAlias = 1050,
    kGroup = 1051,
    kReason = 1098,
};

const DialogTemplate kAddContactDialog{155,
                                       u"Add contact",
                                       {
                                           EditRow(kScreenName, u"Account name"),
                                           EditRow(kAlias, u"Contact name"),
                                           ComboRow(kGroup, u"Group"),
                                       }};

const DialogTemplate kXStatusDialog{156,
                                    TextId::StatusPicture,
                                    {
                                        EditRow(kXStatusTitle, TextId::Name),
                                        TextRow(kXStatusText, TextId::Description, 4),
                                    }};

const DialogTemplate kAuthRequestDialog{157,
                                        u"Authorization request",
                                        {
                                            TextRow(kReason, u"Enter request reason", 6),
                                        }};

void ExchangeText(UI::Exchange direction, const Control& control, CRyvString& text)
{
    if (direction == UI::Exchange::Load)
        control.SetText(text);
    else
        text = control.GetText(kLongestText);
}

} // namespace

bool OscarDialog::Confirm(const DialogTemplate& layout)
{
    return DoModal(layout, &Resources().Language(), nullptr) == IDOK;
}

CRyvString OscarDialog::GetSoftKeyCap(TSoftKey key)
{
    return key == ELeftSoftKey ? u"OK" : u"Cancel";
}

void OscarDialog::OnSoftKey(TSoftKey key)
{
    EndDialog(key == ELeftSoftKey ? IDOK : IDCANCEL);
}

void OscarDialog::OnCommand(int code, int id, HWND control)
{
    if (id == IDOK || id == IDCANCEL)
        EndDialog(id);
    else
        PluginSkinned::OnCommand(code, id, control);
}

AddContactDialog::AddContactDialog(Services::IServicesManager& bus, NewContact contact, std::vector<Group> groups)
    : OscarDialog(bus), m_contact(std::move(contact)), m_groups(std::move(groups))
{
}

void AddContactDialog::Run(OscarAccount& account, NewContact preset)
{
    auto groups = account.Query([&account] {
        std::vector<Group> found;
        for (const RosterEntry& entry : account.GetRoster()) {
            if (entry.item.IsUserGroup())
                found.push_back({entry.item.name, entry.HostItem()});
        }
        return found;
    });
    if (!groups)
        return;

    AddContactDialog dialog(account.Bus(), std::move(preset), std::move(*groups));
    if (dialog.Confirm(kAddContactDialog)) {
        account.Post([&account, contact = dialog.m_contact] {
            account.AddContactToGroup(contact.group, contact.screenName, contact.alias);
        });
    }
}

bool AddContactDialog::DoDataExchange(UI::Exchange direction)
{
    const Edit screenName(*this, kScreenName);
    const ComboBox group(*this, kGroup);
    ExchangeText(direction, screenName, m_contact.screenName);
    ExchangeText(direction, Edit(*this, kAlias), m_contact.alias);

    if (direction == UI::Exchange::Load) {
        for (const Group& offered : m_groups)
            group.Add(offered.name, offered.id);
        const auto preset = std::ranges::find(m_groups, m_contact.group, &Group::id);
        group.Select(preset == m_groups.end() ? 0 : static_cast<int>(preset - m_groups.begin()));
        screenName.Focus();
        return true;
    }

    if (m_contact.screenName.IsEmpty()) {
        screenName.Focus();
        return false;
    }
    if (group.GetSelection() < 0) {
        group.Focus();
        return false;
    }
    m_contact.group = static_cast<ContactId>(group.GetSelectedData());
    return true;
}

bool AuthRequestDialog::Run(Services::IServicesManager& bus, CRyvString& reason)
{
    return AuthRequestDialog(bus, reason).Confirm(kAuthRequestDialog);
}

bool AuthRequestDialog::DoDataExchange(UI::Exchange direction)
{
    ExchangeText(direction, Edit(*this, kReason), m_reason);
    return true;
}

bool XStatusDialog::Run(Services::IServicesManager& bus, XStatusTexts& texts)
{
    return XStatusDialog(bus, texts).Confirm(kXStatusDialog);
}

bool XStatusDialog::DoDataExchange(UI::Exchange direction)
{
    ExchangeText(direction, Edit(*this, kXStatusTitle), m_texts.title);
    ExchangeText(direction, Edit(*this, kXStatusText), m_texts.text);
    return true;
}

} // namespace tuk
