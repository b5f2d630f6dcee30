#pragma once

#include "tests/support/plugin_host.h"

namespace jabber {

// The account alice@ryv.test in the program's services, with the caller playing its server on loopback.
// A wait that does not end in time throws.
class PlayedSession {
public:
    static constexpr RYV_GUID kGenericKind{
        0xAB4D1737, 0x3B4D, 0x4DA7, {0x8B, 0x82, 0x60, 0xC8, 0xDD, 0xF8, 0xD8, 0xEB}};
    static constexpr std::string_view kHeader = "<stream:stream id='1' version='1.0'>";

    PlayedSession();
    ~PlayedSession();

    // Sets the status, accepts the connection, and returns the client's stream header.
    std::string Connect(int status = 2);
    // Only the second half: for an account that was told otherwise.
    std::string Accept();
    // Goes on up to the client's roster request, whose id is returned.
    std::string Authenticate();
    // All of that, and the roster. Returns the client's first presence.
    std::string LogIn(const std::string& items = {}, int status = 2);
    void HangUp();

    void Send(std::string_view text);
    // What the client sends, up to and with that text; or until it closes the connection.
    std::string ReadUntil(std::string_view end);
    std::string ReadToEnd();
    // Reads an iq, and returns its id.
    std::string ReadRequest();
    // Sends the text, waits until the program has handled it and all before it, and returns what the client has sent.
    std::string Exchange(const std::string& text = {});

    testing_support::PluginHost host{"Jabber"};
    AccountId account = 0;

private:
    bool ReadMore();

    int m_listener = -1;
    int m_client = -1;
    std::string m_received;
};

inline std::string RosterReply(const std::string& id, const std::string& items, const std::string& attributes = {})
{
    return "<iq type='result' id='" + id + "' " + attributes + "><query xmlns='jabber:iq:roster'>" + items +
           "</query></iq>";
}

} // namespace jabber
