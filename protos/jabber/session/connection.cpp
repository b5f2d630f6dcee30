#include "protos/jabber/session/connection.h"

#include "protos/jabber/xml/namespaces.h"
#include "protos/jabber/xml/xml_element.h"

namespace jabber {

XmppConnection::XmppConnection(Services::INetworkService& network, Services::ListenerId owner, CRyvString domain,
                               XmlStreamParser::Callback onStreamStart, XmlStreamParser::Callback onStanza,
                               std::function<void()> onStreamEnd)
    : m_network(network), m_socket(network.CreateSocket(owner)), m_domain(std::move(domain)),
      m_parser(std::move(onStreamStart), std::move(onStanza), std::move(onStreamEnd))
{
}

void XmppConnection::Close()
{
    m_parser.Stop();
    if (m_socket != kNoSocket)
        m_network.DestroySocket(std::exchange(m_socket, kNoSocket));
}

void XmppConnection::OpenStream()
{
    m_parser.Reset();
    m_ended = false;
    Send("<?xml version='1.0' encoding='UTF-8'?>" + XmlElement("stream:stream")
                                                        .AddAttribute("to", m_domain)
                                                        .AddAttribute("xmlns", xmlns::kClient)
                                                        .AddAttribute("xmlns:stream", xmlns::kStreams)
                                                        .AddAttribute("xml:lang", "en")
                                                        .AddAttribute("version", "1.0")
                                                        .SerializeOpen());
}

void XmppConnection::EndStream()
{
    if (!std::exchange(m_ended, true))
        Send("</stream:stream>");
}

void XmppConnection::RestartStream()
{
    m_restart = true;
    m_parser.Stop();
}

void XmppConnection::Send(std::string_view text)
{
    if (m_compressed)
        m_network.Send(m_socket, AsBytes(m_zlib->Deflate(text)));
    else
        m_network.Send(m_socket, AsBytes(text));
}

bool XmppConnection::Receive(size_t size)
{
    Bytes buffer(size);
    buffer.resize(std::max(m_network.Recv(m_socket, buffer), 0));
    std::string_view received = AsChars(buffer);
    if (!m_compressed)
        return Parse(received);

    while (m_socket != kNoSocket) {
        const auto text = m_zlib->Inflate(received);
        if (!text) {
            m_failure = "its compressed data is damaged";
            return false;
        }
        if (!Parse(*text))
            return false;
        if (text->empty())
            break;
    }
    return true;
}

bool XmppConnection::Parse(std::string_view text)
{
    m_input += text;
    while (const auto consumed = m_parser.Feed(m_input)) {
        m_input.erase(0, *consumed);
        if (!std::exchange(m_restart, false))
            return true;
        OpenStream();
    }
    m_failure = m_parser.Failure();
    return false;
}

bool XmppConnection::PrepareCompression()
{
    if (m_zlib)
        return false;
    m_zlib = StreamCompression::Create();
    return m_zlib != nullptr;
}

void XmppConnection::StartCompression()
{
    if (!m_zlib || m_compressed)
        return;
    m_compressed = true;
    RestartStream();
}

} // namespace jabber
