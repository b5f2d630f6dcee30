#pragma once

#include "protos/tuk/plugin.h"
#include "tests/protos/tuk/scripted_network.h"
#include "tests/protos/tuk/server_packets.h"
#include "tests/support/plugin_host.h"

namespace testing_support {

// A frame that the account sent.
struct Sent {
    tuk::Packet packet;
    // These are of a SNAC.
    tuk::SnacId id{};
    uint32_t requestId = 0;
    Bytes body;

    // Of a list edit.
    tuk::RosterItem Item() const;
};

// The account 100 in the plug-in as it ships, on the real services, with the test as its server. Every step returns
// when all that follows from it has happened.
class AccountRig {
public:
    // `settings` come ahead of those that lead to the scripted server.
    explicit AccountRig(CNamedFieldList settings = {});

    void Restart();
    void SetStatus(Status status);
    Status GetStatus() const { return Status{g_ProtocolsManager->GetStatus(account)}; }

    // On the latest socket.
    void Receive(ByteSpan bytes);
    std::vector<Sent> TakeSent();

    // Up to the request for the list.
    void StartUp(Status status = Status::Online);
    // All the way. What was sent and reported meanwhile is forgotten.
    void LogIn(std::vector<tuk::RosterItem> items = {});
    // Answers the edits sent since the last look with these codes, in order, and then with 0. Returns the edits.
    std::vector<Sent> AnswerEdits(std::vector<uint16_t> codes = {});
    // Opens the contact's details, and gives the meta request id that went out.
    uint16_t AskForDetails(ContactId contact);

    ContactId Contact(const CRyvString& name) { return host.FindContact(account, name); }
    ContactId Group(const CRyvString& name) const;
    std::string List() { return host.DescribeList(account); }
    CRyvString Alias(const CRyvString& name);
    // The pictures' files without "tuk_" and ".png", layers joined by "+".
    std::string Describe(const LayeredIcon& icon);
    // The icons last announced for the contact; else those that the account gives when asked.
    std::string Icons(const CRyvString& name);

    // These give what has been reported since the log was cleared.
    std::vector<std::string> Warnings();
    std::vector<MessageRecord> Messages();
    // "id: reason" of each message reported as not delivered, with ", N arrived" where the server took its first N
    // units and ", uncertain" where it may have taken more, once all that was reported so far has reached the log.
    std::vector<std::string> Undelivered();

    ScriptedNetwork network;
    PluginHost host{"Tuk"};
    AccountId account = 0;
};

} // namespace testing_support
