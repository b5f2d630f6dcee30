/*
 * The fixture joins a played server session with GoogleTest and adds short ways to the contact
 * list and the protocol manager, which are globals. Tests log in with roster items such as kBob,
 * exchange stanzas, and then read the results back as contacts, list lines or messages.
 */
#pragma once

#include "tests/protos/jabber/played_session.h"
#include "tests/support/test.h"

#include <gmock/gmock.h>

namespace jabber {

inline const std::string kBob = "<item jid='bob@x' name='Bob' subscription='both'><group>Friends</group></item>";

class XmppAccountTest : public testing::Test, public PlayedSession {
protected:
    static Protocols::IProtocolsManager& Manager() { return *g_ProtocolsManager; }
    static Services::IContactListData& List() { return *g_ContactListData; }

    ContactId Contact(const CRyvString& address = u"bob@x") { return host.FindContact(account, address); }
    std::string ListLine() { return host.DescribeList(account); }

    // "sender: text" for each message since the last call.
    std::vector<CRyvString> TakeMessages()
    {
        std::vector<CRyvString> lines;
        for (const Event& event : host.Events().All(events::kMessageReceived)) {
            // The sender's account name must be set, since value() throws when there is none.
            lines.push_back(List().GetItemString(event.Int1(), item_keys::kAccountName).value() + u": " +
                            event.Value2<MessageRecord>().text);
        }
        // This clears events of all kinds, so a test that needs others must read them before
        // taking the messages.
        host.Events().Clear();
        return lines;
    }
};

} // namespace jabber
