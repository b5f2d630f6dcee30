#include "protos/jabber/account.h"
#include "protos/jabber/xml/namespaces.h"

namespace jabber {

namespace {

constexpr int kMaxJidLength = 255;

bool Lists(const XmlNode& list, std::string_view name, std::string_view text)
{
    return std::ranges::any_of(list.children,
                               [&](const XmlNode& entry) { return entry.name == name && entry.escapedText == text; });
}

} // namespace

void XmppAccount::OnStreamStart(const XmlNode& stream)
{
    if (stream.name == "stream:stream" && !stream.Attribute("version"))
        LegacyAuth();
}

void XmppAccount::OnStreamFeatures(const XmlNode& features)
{
    if (const XmlNode* offer = features.Child("compression"); offer && RequestCompression(*offer))
        return;

    if (const XmlNode* mechanisms = features.Child("mechanisms")) {
        if (Authenticate(*mechanisms))
            return;
        if (features.Child("auth"))
            LegacyAuth();
        else
            m_connection->EndStream();
    } else if (m_session.authenticated) {
        m_session.sessionRequired = features.Child("session") != nullptr;
        XmlElement bind("bind", xmlns::kBind);
        bind.AddChild("resource").SetText(m_settings.GetResource());
        Request("set", std::move(bind), std::bind_front(&XmppAccount::OnBindResult, this));
    } else {
        LegacyAuth();
    }
}

bool XmppAccount::RequestCompression(const XmlNode& offer)
{
    if (!m_settings.GetCompression() || !Lists(offer, "method", "zlib") || !m_connection->PrepareCompression())
        return false;
    XmlElement compress("compress", xmlns::kCompress);
    compress.AddChild("method").SetText("zlib");
    SendElement(compress);
    return true;
}

void XmppAccount::OnCompressed(const XmlNode&)
{
    m_connection->StartCompression();
}

bool XmppAccount::Authenticate(const XmlNode& mechanisms)
{
    const Credentials credentials{m_settings.GetUserName().ToUtf8(), m_settings.GetServer().ToUtf8(),
                                  m_settings.GetPassword().ToUtf8()};
    if (Lists(mechanisms, "mechanism", SaslDigestMd5::kName))
        m_session.mechanism = std::make_unique<SaslDigestMd5>(credentials);
    else if (Lists(mechanisms, "mechanism", SaslPlain::kName))
        m_session.mechanism = std::make_unique<SaslPlain>(credentials);
    else
        return false;

    XmlElement auth("auth", xmlns::kSasl);
    auth.AddAttribute("mechanism", m_session.mechanism->Name());
    if (const auto text = m_session.mechanism->InitialResponse())
        auth.SetText(*text);
    SendElement(auth);
    return true;
}

void XmppAccount::OnSaslChallenge(const XmlNode& challenge)
{
    if (!m_session.mechanism)
        return;
    XmlElement response("response", xmlns::kSasl);
    if (const auto text = m_session.mechanism->Respond(challenge.escapedText))
        response.SetText(*text);
    SendElement(response);
}

void XmppAccount::OnSaslSuccess(const XmlNode& success)
{
    m_session.authenticated = m_session.mechanism && m_session.mechanism->AcceptSuccess(success.escapedText);
    if (m_session.authenticated)
        m_connection->RestartStream();
    else
        OnSaslFailure(success);
}

void XmppAccount::OnSaslFailure(const XmlNode&)
{
    m_connection->EndStream();
    Disconnect();
}

// Only the first step: a server that offers nothing else leaves the account connecting.
void XmppAccount::LegacyAuth()
{
    XmlElement query("query", xmlns::kLegacyAuth);
    query.AddChild("username").SetText(m_settings.GetUserName());
    SendElement(MakeIq("get", std::move(query)));
}

void XmppAccount::OnBindResult(const XmlNode& reply)
{
    // An error may quote the request, so it is looked for first.
    if (reply.Child("error")) {
        m_connection->EndStream();
        return;
    }
    // Some servers leave the bind out of the result, and the session goes on all the same.
    if (const XmlNode* bind = reply.Child("bind"))
        m_session.boundJid = bind->ChildText("jid").Left(kMaxJidLength);
    if (m_session.sessionRequired)
        Request("set", XmlElement("session", xmlns::kSession), std::bind_front(&XmppAccount::OnSessionResult, this));
    else
        OnSessionEstablished();
}

void XmppAccount::OnSessionResult(const XmlNode& reply)
{
    if (reply.Attribute("type") == "result")
        OnSessionEstablished();
}

} // namespace jabber
