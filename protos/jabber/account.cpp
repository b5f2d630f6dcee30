/*
 * Keeps the registry of XMPP accounts and carries an account through its creation and its end.
 * OnCreateBefore sets up the images, the roster push handler and the own capabilities;
 * OnCreateAfter then reports the status button with the offline icon. OnDestroy deals with
 * unconfirmed messages before it turns to the stored password and the images.
 */
#include "protos/jabber/account.h"

#include "protos/jabber/resources.h"
#include "protos/jabber/xml/namespaces.h"

namespace jabber {

AccountRegistry<XmppAccount>& Accounts()
{
    static AccountRegistry<XmppAccount> accounts;
    return accounts;
}

XmppAccount::XmppAccount(const XmppAccountKind& kind, const Host& host, AccountId id, Services::ListenerId owner,
                         std::chrono::milliseconds loginTimeLimit, DelayedCall::Trigger* loginTimeUp)
    : ProtocolAccount(&host.bus, id, owner), m_kind(kind), m_host(host), m_settings(host.protocols, id, kind),
      m_loginTimeLimit(loginTimeLimit), m_loginTimeUp(loginTimeUp)
{
}

CRyvString XmppAccount::AddressOf(ContactId contact) const
{
    return m_host.list.GetItemString(contact, item_keys::kAccountName).value_or(CRyvString());
}

void XmppAccount::OnIdentityChanged()
{
    // The table belongs to the listener's thread, so clearing it is posted; the report below does
    // not wait for it.
    Post([this] { m_contacts.Clear(); });
    Report(m_kind.guid, events::kAccountChanged);
}

int XmppAccount::OnCreateBefore()
{
    RegisterImages(Bus(), m_kind);
    m_handlers.Add({u"set", "query", xmlns::kRoster, [this](const XmlNode& push) { OnRosterPush(push); }});
    m_caps.AddOwnEntries();
    return 0;
}

int XmppAccount::OnCreateAfter()
{
    Report(m_kind.guid, events::kAddStatusButton,
           Services::MakePayload<LayeredIconPayload>(LayeredIcon{Image(m_kind, Status::Offline)}));
    return 0;
}

int XmppAccount::OnDestroy()
{
    // The connection ends with the account.
    TellUnconfirmedMessages();
    m_settings.ProtectStoredPassword();
    // Images are released only at a count of 1; with two accounts registered they stay for the
    // other.
    if (Accounts().GetCount() == 1)
        ReleaseImages(Bus());
    return 0;
}

int XmppAccount::GetAccountName(CRyvString& name)
{
    name = m_settings.BuildOwnJid();
    return 0;
}

int XmppAccount::LangChange(const CRyvString& language)
{
    Language().ChangeLang(language);
    return 0;
}

} // namespace jabber
