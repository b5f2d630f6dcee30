#include "platform/log.h"
#include "protos/jabber/account.h"
#include "protos/jabber/resources.h"
#include "protos/jabber/xml/namespaces.h"

namespace jabber {

namespace {

constexpr std::chrono::minutes kKeepAliveInterval{2};

} // namespace

int XmppAccount::SetStatus(int status)
{
    if (status == kStatusOffline)
        Disconnect();
    else if (IsConnectedStatus(status))
        ConnectOrSetStatus(Status{status});
    return 0;
}

int XmppAccount::GetStatus()
{
    return m_state == Status::Connecting ? kStatusConnecting : static_cast<int>(m_requestedStatus);
}

void XmppAccount::ConnectOrSetStatus(Status status)
{
    if (status == Status::InvisibleForAll)
        status = Status::Invisible;
    if (IsOffline()) {
        Connect(status);
        return;
    }
    m_requestedStatus = status;
    if (IsOnline()) {
        ApplyStatus(status);
        ReportStatus(status);
    }
}

void XmppAccount::Connect(Status status)
{
    auto connection = std::make_shared<XmppConnection>(
        m_host.network, GetListenerId(), m_settings.GetServer(), [this](const XmlNode& node) { OnStreamStart(node); },
        [this](const XmlNode& node) { DispatchStreamElement(node); }, [this] { OnStreamEnd(); });

    ConnectionParams params = m_host.network.GetDefaultParams();
    params.host = m_settings.GetManualServer();
    params.port = m_settings.GetManualPort();
    params.secure = m_settings.GetUseSsl();
    if (m_host.network.Connect(connection->Socket(), params) != 0)
        return;

    m_session.loginTimer = std::make_unique<LoginTimer>(m_loginTimeLimit, m_loginTimeUp);
    m_session.loginTimer->Start(
        [this, socket = connection->Socket()] { Post([this, socket] { OnLoginTimeUp(socket); }); });
    m_connection = std::move(connection);
    m_state = Status::Connecting;
    m_requestedStatus = status;
    ReportStatus(Status::Connecting);
}

// Sockets are never numbered alike, so one tells the login apart from any that came after it.
void XmppAccount::OnLoginTimeUp(SocketHandle socket)
{
    if (!IsCurrent(socket) || !m_session.loginTimer)
        return;
    m_session.loginTimer->LogExpiry("XMPP account " + m_settings.BuildOwnJid().ToUtf8(), "the server");
    Disconnect();
}

void XmppAccount::Disconnect()
{
    if (IsOffline())
        return;
    std::exchange(m_connection, nullptr)->Close();
    TellUnconfirmedMessages();
    m_session = {};
    m_state = m_requestedStatus = Status::Offline;
    ReportStatus(Status::Offline);
    SetAllContactsOffline();
}

void XmppAccount::ReportStatus(Status status)
{
    const StatusInfo info = DescribeStatus(m_kind, status).value_or(StatusInfo{static_cast<int>(status)});
    Report(m_kind.guid, events::kStatusChanged, Services::MakePayload<StatusInfoPayload>(info));
}

int XmppAccount::OnConnect(SocketHandle socket, int result)
{
    if (!IsCurrent(socket))
        return 0;
    if (result == 0)
        m_connection->OpenStream();
    else
        Disconnect();
    return 0;
}

int XmppAccount::OnReceive(SocketHandle socket, int size)
{
    if (const auto connection = m_connection; IsCurrent(socket) && !connection->Receive(size))
        OnUnreadableStream(*connection);
    return 0;
}

int XmppAccount::OnClose(SocketHandle socket, int)
{
    if (!IsCurrent(socket))
        return 0;
    // A server that has said why it ends the stream may close the connection without the end of its stream.
    if (m_session.streamError)
        LogStreamEnd();
    Disconnect();
    return 0;
}

void XmppAccount::DispatchStreamElement(const XmlNode& element)
{
    static constexpr struct {
        std::string_view name;
        void (XmppAccount::*handler)(const XmlNode&);
        std::string_view xmlns;
    } kRoutes[] = {
        {"presence", &XmppAccount::OnPresence},
        {"message", &XmppAccount::OnMessage},
        {"iq", &XmppAccount::OnIq},
        {"stream:features", &XmppAccount::OnStreamFeatures},
        {"stream:error", &XmppAccount::OnStreamError},
        {"compressed", &XmppAccount::OnCompressed, xmlns::kCompress},
        {"challenge", &XmppAccount::OnSaslChallenge, xmlns::kSasl},
        {"success", &XmppAccount::OnSaslSuccess, xmlns::kSasl},
        {"failure", &XmppAccount::OnSaslFailure, xmlns::kSasl},
    };
    const auto* route = std::ranges::find_if(kRoutes, [&](const auto& each) { return each.name == element.name; });
    if (route != std::end(kRoutes) && (route->xmlns.empty() || element.IsIn(route->xmlns)))
        (this->*route->handler)(element);
}

void XmppAccount::OnStreamError(const XmlNode& error)
{
    if (error.children.empty())
        return;
    m_session.streamError = ReadStreamError(error);
    if (error.Child("conflict")) {
        LogStreamEnd();
        Disconnect();
    } else {
        m_connection->EndStream();
    }
}

// Nothing more can come on a stream that the server has ended, so the connection would only look alive.
void XmppAccount::OnStreamEnd()
{
    LogStreamEnd();
    m_connection->EndStream();
    Disconnect();
}

void XmppAccount::LogStreamEnd()
{
    std::string why = "the server ended the stream";
    if (const auto& error = m_session.streamError) {
        why += " with " + (error->condition.empty() ? std::string("an error") : error->condition);
        if (!error->text.IsEmpty())
            why += " (\"" + error->text.ToUtf8() + "\")";
    }
    platform::LogFailure("XMPP account " + m_settings.BuildOwnJid().ToUtf8(), why + ", so the connection is closed");
}

// Past what cannot be read, nothing tells where a stanza ends, and every later one would be lost while the account
// looked online.
void XmppAccount::OnUnreadableStream(XmppConnection& connection)
{
    const std::string why = "cannot read the server's stream, as " + std::string(connection.Failure());
    platform::LogFailure("XMPP account " + m_settings.BuildOwnJid().ToUtf8(), why + ", so the connection is closed");
    connection.EndStream();
    Disconnect();
}

void XmppAccount::OnSessionEstablished()
{
    m_state = m_requestedStatus;
    ReportStatus(m_requestedStatus);

    m_session.keepAlive = std::make_unique<KeepAliveThread>(kKeepAliveInterval, [this] {
        Post([this] {
            if (IsOnline())
                m_connection->Send(" ");
        });
    });
    // Our presence follows the roster, so that the contacts' find their items.
    Request("get", XmlElement("query", xmlns::kRoster), std::bind_front(&XmppAccount::OnRosterResult, this));
}

void XmppAccount::SendStanza(const XmlElement& stanza)
{
    if (IsOnline())
        SendElement(stanza);
}

} // namespace jabber
