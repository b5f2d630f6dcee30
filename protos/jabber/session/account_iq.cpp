#include "protos/jabber/account.h"
#include "protos/jabber/address.h"
#include "protos/jabber/xml/namespaces.h"

namespace jabber {

XmlElement XmppAccount::MakeIq(std::string_view type, XmlElement content, const CRyvString& to)
{
    XmlElement iq("iq");
    iq.AddAttribute("type", type);
    if (!to.IsEmpty())
        iq.AddAttribute("to", to);
    iq.AddAttribute("id", StanzaId(++m_lastStanzaNumber)).AddChild(std::move(content));
    return iq;
}

void XmppAccount::Request(std::string_view type, XmlElement content, PendingIqTable::Callback onReply,
                          const CRyvString& to, PendingIqTable::Key key)
{
    const XmlElement iq = MakeIq(type, std::move(content), to);
    m_session.pendingIqs.Register({m_lastStanzaNumber, to, std::move(onReply), key});
    SendElement(iq);
}

void XmppAccount::OnIq(const XmlNode& iq)
{
    const auto type = iq.Attribute("type");
    if (type != "result" && type != "error") {
        if (!m_handlers.Dispatch(iq) && (type == "get" || type == "set"))
            Refuse(iq);
        return;
    }

    // Our ids are easy to guess, so a reply counts only from the one who was asked.
    const CRyvString from = iq.AttributeText("from");
    const auto cameFrom = [&](const CRyvString& asked) {
        if (asked.IsEmpty() || IsOwnAddress(asked))
            return from.IsEmpty() || IsOwnAddress(from) || IsOwnServer(from);
        return EqualIgnoringCase(BareAddress(from), BareAddress(asked));
    };
    const int number = StanzaNumber(iq.Attribute("id").value_or(""));
    // An error confirms as well as a result: the server has read the question, and all before it.
    if (cameFrom({}) && TakeConfirmation(number))
        return;
    if (const auto onReply = m_session.pendingIqs.Take(number, cameFrom))
        onReply(iq);
}

void XmppAccount::Refuse(const XmlNode& request)
{
    XmlElement iq("iq");
    iq.AddAttribute("type", "error");
    if (const auto from = request.Attribute("from"))
        iq.AddAttribute("to", *from);
    if (const auto id = request.Attribute("id"))
        iq.AddAttribute("id", *id);
    iq.AddChild("error").AddAttribute("type", "cancel").AddChild("service-unavailable", xmlns::kStanzaErrors);
    SendElement(iq);
}

bool XmppAccount::IsOwnAddress(const CRyvString& address) const
{
    const CRyvString bare = BareAddress(address);
    return !bare.IsEmpty() && (EqualIgnoringCase(bare, m_settings.BuildOwnJid()) ||
                               EqualIgnoringCase(bare, BareAddress(m_session.boundJid)));
}

bool XmppAccount::IsOwnServer(const CRyvString& address) const
{
    return EqualIgnoringCase(address, m_settings.GetServer());
}

bool XmppAccount::IsOwnService(const CRyvString& address) const
{
    const CRyvString domain = CRyvString(u".") + BareAddress(address);
    return !HasUser(address) &&
           domain.Lowered().View().ends_with((CRyvString(u".") + m_settings.GetServer()).Lowered());
}

} // namespace jabber
