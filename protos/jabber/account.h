#pragma once

#include "protos/jabber/account_settings.h"
#include "protos/jabber/details/details.h"
#include "protos/jabber/roster/contact_table.h"
#include "protos/jabber/roster/incoming_message.h"
#include "protos/jabber/session/connection.h"
#include "protos/jabber/session/keep_alive.h"
#include "protos/jabber/session/pending_iq_table.h"
#include "protos/jabber/session/sasl.h"
#include "protos/jabber/session/stanza_handler_registry.h"
#include "protos/jabber/xml/xml_element.h"
#include "sdk/account_registry.h"
#include "sdk/held_requests.h"
#include "sdk/login_timer.h"
#include "sdk/protocol_account.h"

#include <atomic>

namespace jabber {

// One XMPP account. All its work is done on its listener's thread, so it has no lock: menu handlers, pages and the
// keep-alive thread hand theirs over with Post.
class XmppAccount final : public ProtocolAccount {
public:
    // The program's services, which outlive every account.
    struct Host {
        Services::IServicesManager& bus;
        Protocols::IProtocolsManager& protocols;
        Services::IContactListData& list;
        Services::INetworkService& network;
    };

    // From the connection until the roster has come.
    static constexpr std::chrono::seconds kLoginTimeLimit{45};

    // A test's trigger ends the time limit of a login when the test says so.
    XmppAccount(const XmppAccountKind& kind, const Host& host, AccountId id, Services::ListenerId owner,
                std::chrono::milliseconds loginTimeLimit = kLoginTimeLimit,
                DelayedCall::Trigger* loginTimeUp = nullptr);
    ~XmppAccount() override { StopListening(); }

    // Any thread may call these.
    const XmppAccountKind& Kind() const { return m_kind; }
    const XmppAccountSettings& Settings() const { return m_settings; }
    DetailStore OwnDetails() const { return {m_host.protocols, GetAccountId()}; }
    DetailStore ContactDetails(ContactId contact) const { return {m_host.list, contact}; }
    CRyvString AddressOf(ContactId contact) const;
    bool IsOffline() const { return m_state == Status::Offline; }
    bool IsOnline() const { return m_state > Status::Connecting; }
    // The user name or the server was changed, so the contacts are somebody else's.
    void OnIdentityChanged();

    CRyvString GetName() override { return m_kind.name; }
    int OnCreateBefore() override;
    int OnCreateAfter() override;
    int OnDestroy() override;
    int GetAccountName(CRyvString& name) override;
    int LangChange(const CRyvString& language) override;

    // session/account_session.cpp
    int SetStatus(int status) override;
    int GetStatus() override;
    int OnConnect(SocketHandle socket, int result) override;
    int OnReceive(SocketHandle socket, int size) override;
    int OnClose(SocketHandle socket, int code) override;

    // roster/account_presence.cpp
    int GetContactStatusInfo(ContactId contact, ContactStatusInfo& status) override;
    void SendSubscription(ContactId contact, std::string_view type);
    void ClearAuthRequest(ContactId contact);

    // roster/account_roster.cpp
    int CreateGroup(const CRyvString& name) override;
    int RenameGroup(ContactId group, const CRyvString& name) override;
    int DeleteGroup(ContactId group) override;
    int RenameContact(ContactId contact, const CRyvString& name) override;
    int MoveContact(ContactId contact, ContactId group) override;
    int DeleteContact(ContactId contact) override;

    // roster/account_messages.cpp
    int SendMessageToContact(MessageRecord message) override;

    // details/account_vcard.cpp
    void PublishVCard();
    // What arrives is shown by the contact's open details.
    void RequestContactDetails(ContactId contact) { RequestVCard(AddressOf(contact)); }

    // account_menus.cpp
    int GetStatusInfo(int status, StatusInfo& info) override;
    int GetStatusMenuInfo(int menuKind, CPopupMenu& menu) override;
    int InitRootMenu(CPopupMenu& menu) override;
    int InitGroupMenu(ContactId group, CPopupMenu& menu) override;
    int InitContactMenu(ContactId contact, CPopupMenu& menu) override;
    int InitMessageWindowMenu(ContactId contact, CPopupMenu& menu) override;

    // pages/
    int GetOptionsDlgInfo(PaneList& panes) override;
    int GetAccountDetailsDlgInfo(PaneList& panes) override;
    int GetContactDetailsDlgInfo(ContactId contact, PaneList& panes) override;

private:
    struct SentMessage {
        // The key of the contact it went to, the only one who can acknowledge it.
        CRyvString to;
        ContactId contact = 0;
        uint32_t id = 0;
    };

    // What is forgotten when the connection ends.
    struct Session {
        std::unique_ptr<SaslMechanism> mechanism;
        bool authenticated = false;
        bool sessionRequired = false;
        CRyvString boundJid;
        PendingIqTable pendingIqs;
        std::unique_ptr<KeepAliveThread> keepAlive;
        // Until the roster has come.
        std::unique_ptr<LoginTimer> loginTimer;
        // Ours, as the server has it.
        std::optional<XmlNode> vCard;
        bool publishWaiting = false;
        // The messages sent on this connection that are neither acknowledged nor returned yet, by stanza number. Both
        // come back to the connection that sent the message, and many clients never acknowledge, so what is left
        // here when the connection ends would wait for ever.
        std::map<int, SentMessage> unacknowledged;
        // A server answers iqs in the order in which it reads, so the answer to this one, whatever it says, tells that
        // every stanza before it has been read. 0 while none is asked.
        int confirmationAsked = 0;
        // The server has read every stanza with a lower number.
        int confirmedBelow = 0;
        // What the server said as it ended the stream.
        std::optional<StanzaError> streamError;
    };

    // session/account_session.cpp
    void ConnectOrSetStatus(Status status);
    void Connect(Status status);
    void Disconnect();
    void OnLoginTimeUp(SocketHandle socket);
    void ReportStatus(Status status);
    bool IsCurrent(SocketHandle socket) const { return m_connection && m_connection->Socket() == socket; }
    void DispatchStreamElement(const XmlNode& element);
    void OnStreamError(const XmlNode& error);
    void OnStreamEnd();
    void LogStreamEnd();
    void OnUnreadableStream(XmppConnection& connection);
    void OnSessionEstablished();
    void SendElement(const XmlElement& element) { m_connection->Send(element.Serialize()); }
    // Sends nothing unless we are online: a server ends the stream of a client that talks before it has logged in.
    void SendStanza(const XmlElement& stanza);

    // session/account_login.cpp
    void OnStreamStart(const XmlNode& stream);
    void OnStreamFeatures(const XmlNode& features);
    bool RequestCompression(const XmlNode& offer);
    void OnCompressed(const XmlNode& compressed);
    bool Authenticate(const XmlNode& mechanisms);
    void OnSaslChallenge(const XmlNode& challenge);
    void OnSaslSuccess(const XmlNode& success);
    void OnSaslFailure(const XmlNode& failure);
    void LegacyAuth();
    void OnBindResult(const XmlNode& reply);
    void OnSessionResult(const XmlNode& reply);

    // session/account_iq.cpp
    XmlElement MakeIq(std::string_view type, XmlElement content, const CRyvString& to = {});
    void Request(std::string_view type, XmlElement content, PendingIqTable::Callback onReply, const CRyvString& to = {},
                 PendingIqTable::Key key = PendingIqTable::Key::None);
    void OnIq(const XmlNode& iq);
    void Refuse(const XmlNode& request);
    bool IsOwnAddress(const CRyvString& address) const;
    bool IsOwnServer(const CRyvString& address) const;
    // Our server, or one of the services below its domain.
    bool IsOwnService(const CRyvString& address) const;

    // roster/account_presence.cpp
    void ApplyStatus(Status status);
    void SendPresence(const StatusTraits& traits);
    void SendPresenceTo(const CRyvString& address, std::string_view type);
    void OnPresence(const XmlNode& presence);
    void OnAvailable(XmppContactItem& item, const CRyvString& from, const XmlNode& presence);
    void OnUnavailable(XmppContactItem& item, const CRyvString& from, const XmlNode& presence);
    void OnSubscriptionRequest(const CRyvString& from);
    void DeliverRequest(const CRyvString& from, MessageRecord request);
    void OfferHeldRequest(const XmppContactItem& stranger);
    void UpdateContactStatus(XmppContactItem& item, const CRyvString& address);
    void SetAllContactsOffline();
    void ReportContactStatus(const XmppContactItem& item);
    ContactStatusInfo DescribeContact(ContactId contact, const XmppContactItem* item) const;
    std::optional<Subscription> StoredSubscription(ContactId contact) const;
    void SetSubscription(XmppContactItem& item, Subscription subscription);

    // roster/account_roster.cpp
    void OnRosterResult(const XmlNode& reply);
    void Reconcile(const XmlNode& roster);
    void OnRosterPush(const XmlNode& push);
    void ApplyPushedItem(const XmlNode& pushed);
    ContactId CreateHostGroup(const CRyvString& name);
    ContactId FindHostGroup(const CRyvString& name) const;
    void CreateHostContact(XmppContactItem& item, ContactId group);
    void NameHostItem(ContactId item, const CRyvString& name, const CRyvString& alias);
    void RosterSet(const XmppContactItem& item);
    void RosterRemove(const CRyvString& address);
    void SendRosterItem(XmlElement item);

    // roster/account_messages.cpp
    void SendMessageStanza(const MessageRecord& message, const CRyvString& address);
    void OnMessage(const XmlNode& stanza);
    void OnMessageReturned(const XmlNode& stanza, const CRyvString& from);
    void AskForConfirmation();
    bool TakeConfirmation(int number);
    void TellUnconfirmedMessages();
    void ConfirmDelivery(const IncomingMessage& message, const XmlNode& stanza);
    void OnMessageAck(const XmppContactItem& sender, int number);
    void DeliverMessage(const CRyvString& sender, MessageRecord message);
    bool AdmitStranger(XmppContactItem& item, const MessageRecord& message);

    // details/account_vcard.cpp
    void RequestVCard(const CRyvString& address);
    void RefreshOwnDetails();
    void OnVCardResult(const XmlNode& reply, const CRyvString& address);
    void OnOwnVCard(const XmlNode& vCard);

    const XmppAccountKind& m_kind;
    const Host m_host;
    const XmppAccountSettings m_settings;
    const std::chrono::milliseconds m_loginTimeLimit;
    DelayedCall::Trigger* const m_loginTimeUp;

    // Offline, connecting, or the nearest that XMPP has to the requested status.
    std::atomic<Status> m_state = Status::Offline;
    Status m_requestedStatus = Status::Offline;
    // Shared with OnReceive, since a stanza can end the connection that is still parsing it.
    std::shared_ptr<XmppConnection> m_connection;
    Session m_session;

    int m_lastStanzaNumber = 0;
    StanzaHandlerRegistry m_handlers;
    XmppContactTable m_contacts;
    CapsCache m_caps;
    // Subscription requests that the anti-spam bot refused, by the stranger's temporary contact.
    HeldRequests m_heldRequests;
    // The own details as the dialog last loaded them. What differs from these has been edited.
    Details m_shownDetails;
};

AccountRegistry<XmppAccount>& Accounts();

} // namespace jabber
