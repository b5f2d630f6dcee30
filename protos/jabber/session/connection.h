#pragma once

#include "protos/jabber/session/stream_compression.h"
#include "protos/jabber/xml/xml_stream_parser.h"
#include "sdk/network_service.h"

namespace jabber {

// One connection to the server, from the socket up to the stanzas. The callbacks run inside Receive; they may call
// anything, but not destroy the connection.
class XmppConnection {
public:
    XmppConnection(Services::INetworkService& network, Services::ListenerId owner, CRyvString domain,
                   XmlStreamParser::Callback onStreamStart, XmlStreamParser::Callback onStanza,
                   std::function<void()> onStreamEnd);
    XmppConnection(const XmppConnection&) = delete;
    ~XmppConnection() { Close(); }

    SocketHandle Socket() const { return m_socket; }
    // No callback runs after this.
    void Close();

    void OpenStream();
    // For a callback: a new stream is opened when it has returned.
    void RestartStream();
    // Once for each stream.
    void EndStream();
    // A failure is not reported here: the network service closes the socket.
    void Send(std::string_view text);

    // Takes what the network service has announced. False when it is not a stream that we can read.
    bool Receive(size_t size);
    // Why Receive returned false, in words for a log.
    std::string_view Failure() const { return m_failure; }

    // False when zlib cannot be set up, or has been already.
    bool PrepareCompression();
    // For a callback. Does nothing unless it was prepared.
    void StartCompression();

private:
    bool Parse(std::string_view text);

    Services::INetworkService& m_network;
    SocketHandle m_socket;
    const CRyvString m_domain;

    XmlStreamParser m_parser;
    // What the parser has not consumed yet.
    std::string m_input;
    bool m_restart = false;
    bool m_ended = false;
    std::string_view m_failure;

    std::unique_ptr<StreamCompression> m_zlib;
    bool m_compressed = false;
};

} // namespace jabber
