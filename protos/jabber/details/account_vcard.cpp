#include "protos/jabber/account.h"
#include "protos/jabber/details/vcard.h"
#include "protos/jabber/xml/namespaces.h"

namespace jabber {

void XmppAccount::RequestVCard(const CRyvString& address)
{
    if (!IsOnline() || address.IsEmpty())
        return;
    XmlElement vCard("vCard", xmlns::kVCard);
    vCard.AddAttribute("prodid", "-//ZoroRov//NONSGML vGen v1.0//EN").AddAttribute("version", "2.0");
    Request(
        "get", std::move(vCard), [this, address](const XmlNode& reply) { OnVCardResult(reply, address); }, address,
        address == m_settings.BuildOwnJid() ? PendingIqTable::Key::OwnVCard : PendingIqTable::Key::None);
}

void XmppAccount::OnVCardResult(const XmlNode& reply, const CRyvString& address)
{
    const bool own = IsOwnAddress(address);
    if (reply.Attribute("type") == "result") {
        const XmlNode* found = reply.Child("vCard");
        const XmlNode vCard = found ? *found : XmlNode();
        if (const XmppContactItem* item = m_contacts.Find(address)) {
            ContactDetails(item->contact).Replace(ReadVCard(vCard));
            Report(m_kind.guid, events::kContactDetailsReceived, MakeInt(item->contact));
        }
        if (own)
            OnOwnVCard(vCard);
    } else if (own && !reply.Child("error", "type", "wait")) {
        // This is how most servers say that there is none yet.
        m_session.vCard.emplace();
    }

    // When the server cannot tell us what its copy holds either, ours is built from the details alone.
    if (own && std::exchange(m_session.publishWaiting, false))
        SendStanza(MakeIq("set", WriteVCard(OwnDetails().Load(), m_session.vCard.value_or(XmlNode()))));
}

void XmppAccount::OnOwnVCard(const XmlNode& vCard)
{
    m_session.vCard = vCard;
    Details details = ReadVCard(vCard);
    // The user may have been quicker than the server.
    details.KeepEdits(m_shownDetails, OwnDetails().Load());
    OwnDetails().Replace(details);
    m_shownDetails = OwnDetails().Load();
    Report(m_kind.guid, events::kDetailsReceived);
}

void XmppAccount::PublishVCard()
{
    if (!IsOnline())
        return;
    // Ours replaces the server's as a whole, so we must know what else that one holds.
    if (!m_session.vCard) {
        m_session.publishWaiting = true;
        RequestVCard(m_settings.BuildOwnJid());
        return;
    }
    SendStanza(MakeIq("set", WriteVCard(OwnDetails().Load(), *m_session.vCard)));
}

void XmppAccount::RefreshOwnDetails()
{
    m_shownDetails = OwnDetails().Load();
    m_session.vCard.reset();
    RequestVCard(m_settings.BuildOwnJid());
}

} // namespace jabber
