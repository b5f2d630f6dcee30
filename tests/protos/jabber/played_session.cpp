/*
 * Runs the server's half of an XMPP stream over a blocking socket, one client at a time. What
 * arrives is gathered in m_received, and the reading methods cut pieces off its front, so what
 * they leave is seen by the next read. Connect, Authenticate and LogIn build on each other to
 * bring the account online, and Exchange is the step that tests repeat after that.
 */
#include "tests/protos/jabber/played_session.h"

#include "tests/support/wait.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace jabber {

PlayedSession::PlayedSession() : m_listener(socket(AF_INET, SOCK_STREAM, 0))
{
    // The port is left at zero, so the system picks a free one. getsockname then reads it back,
    // which is why the account can be added only after that.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    const timeval patience{testing_support::kPatience.count()};
    const int on = 1;
    // Accepted sockets inherit both options.
    if (setsockopt(m_listener, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience) ||
        setsockopt(m_listener, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) ||
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) || listen(m_listener, 64) ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size))
        throw std::runtime_error("Cannot listen on loopback");

    account = host.AddAccount(kGenericKind, {CNamedField::String(u"Account name", u"alice"),
                                             CNamedField::String(u"Account password", u"secret"),
                                             CNamedField::String(u"Account server", u"ryv.test"),
                                             CNamedField::String(u"Manual connection server", u"127.0.0.1"),
                                             CNamedField::Int32(u"Manual connection port", ntohs(address.sin_port))});
}

PlayedSession::~PlayedSession()
{
    // Runs before the host member is destroyed, so the client loses its server first.
    HangUp();
    close(m_listener);
}

std::string PlayedSession::Connect(int status)
{
    g_ProtocolsManager->SetStatus(account, status);
    return Accept();
}

std::string PlayedSession::Accept()
{
    // If nobody connects in time, this gives -1, and the read below fails on it and throws.
    const int client = accept(m_listener, nullptr, nullptr);
    HangUp();
    m_client = client;
    return ReadUntil("'1.0'>");
}

std::string PlayedSession::Authenticate()
{
    Send(std::string(kHeader) +
         "<stream:features><mechanisms><mechanism>PLAIN</mechanism></mechanisms></stream:features>");
    ReadUntil("</auth>");
    // After the success the client opens a new stream, so its header is read and ours is sent a
    // second time.
    Send("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
    ReadUntil("'1.0'>");
    Send(std::string(kHeader) + "<stream:features><bind/></stream:features>");
    Send("<iq type='result' id='" + ReadRequest() + "'><bind><jid>alice@ryv.test/pda</jid></bind></iq>");
    return ReadRequest();
}

std::string PlayedSession::LogIn(const std::string& items, int status)
{
    Connect(status);
    return Exchange(RosterReply(Authenticate(), items));
}

void PlayedSession::HangUp()
{
    if (m_client >= 0)
        close(std::exchange(m_client, -1));
    // Leftovers of the old connection must not be taken for words of the next.
    m_received.clear();
}

void PlayedSession::Send(std::string_view text)
{
    send(m_client, text.data(), text.size(), MSG_NOSIGNAL);
}

bool PlayedSession::ReadMore()
{
    char buffer[4096];
    const ssize_t size = recv(m_client, buffer, sizeof buffer, 0);
    // A timeout also gives a negative size and throws, while a reset counts as the end of the
    // connection.
    if (size < 0 && errno != ECONNRESET)
        throw std::runtime_error("The client is silent after: " + m_received);
    m_received.append(buffer, std::max<ssize_t>(size, 0));
    return size > 0;
}

std::string PlayedSession::ReadUntil(std::string_view end)
{
    while (m_received.find(end) == std::string::npos) {
        if (!ReadMore())
            throw std::runtime_error("The client has left after: " + m_received);
    }
    const std::string text = m_received.substr(0, m_received.find(end) + end.size());
    m_received.erase(0, text.size());
    return text;
}

std::string PlayedSession::ReadToEnd()
{
    while (ReadMore()) {
    }
    return std::exchange(m_received, {});
}

std::string PlayedSession::ReadRequest()
{
    // Takes the first id that comes, so no other stanza with an id may be waiting before the iq.
    // From id='ryv_2'> the result is ryv_2.
    ReadUntil(" id='");
    const std::string rest = ReadUntil("</iq>");
    return rest.substr(0, rest.find('\''));
}

std::string PlayedSession::Exchange(const std::string& text)
{
    constexpr std::string_view kRefusal = "<iq type='error' id='sync'>";
    host.Settle();
    // The client refuses this request, and it handles stanzas in order, so the refusal marks the
    // point where all of the text has been read.
    Send(text + "<iq type='get' id='sync'/>");
    const std::string sent = ReadUntil(kRefusal);
    ReadUntil("</iq>");
    // What the program sends during this last wait stays unread until the next call.
    host.Settle();
    return sent.substr(0, sent.size() - kRefusal.size());
}

} // namespace jabber
