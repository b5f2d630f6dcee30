#pragma once

#include "common/tree_map.h"
#include "protos/tuk/account_settings.h"
#include "protos/tuk/plugin.h"
#include "protos/tuk/roster/roster.h"
#include "protos/tuk/session/rate_limiter.h"
#include "protos/tuk/session/reconnect_thread.h"
#include "protos/tuk/session/send_timer.h"
#include "protos/tuk/wire/login.h"
#include "protos/tuk/wire/messages.h"
#include "protos/tuk/wire/meta.h"
#include "sdk/held_requests.h"
#include "sdk/login_timer.h"
#include "sdk/protocol_account.h"

#include <functional>
#include <set>
#include <unordered_set>

namespace tuk {

// An account on the Tuk network. All its state belongs to its listener's thread, so it has no lock: menu handlers,
// dialogs and pages come in through Post and Query. Only Settings() may be used from elsewhere.
class OscarAccount final : public ProtocolAccount {
public:
    static constexpr std::chrono::seconds kReconnectDelay{10};
    // From the connection to the login server until the set-up at the BOS server has run.
    static constexpr std::chrono::seconds kLoginTimeLimit{45};

    // Whether the services that an account stands on are there. They outlive it.
    static bool CanRunOn(Services::IServicesManager& bus);

    // A test's trigger ends the time limit of a login when the test says so.
    OscarAccount(Services::IServicesManager* bus, AccountId accountId, Services::ListenerId owner,
                 std::chrono::milliseconds reconnectDelay = kReconnectDelay,
                 std::chrono::milliseconds loginTimeLimit = kLoginTimeLimit,
                 DelayedCall::Trigger* loginTimeUp = nullptr);
    ~OscarAccount() override;

    // Life and settings: account.cpp
    CRyvString GetName() override { return kProtocolName; }
    int OnCreateBefore() override;
    int OnCreateAfter() override;
    int OnDestroy() override;
    int LangChange(const CRyvString& language) override;
    int GetAccountName(CRyvString& name) override;
    int GetOptionsDlgInfo(PaneList& panes) override;
    const AccountSettings& Settings() const { return m_settings; }
    const CRyvString& GetScreenName() const { return m_screenName; }
    Credentials GetCredentials() const;
    // They take effect at the next login.
    void SetCredentials(Credentials credentials);
    // Shown to the user as a warning.
    void PostWarning(const CRyvString& text) const;

    // The connection: session/account_connection.cpp
    int SetStatus(int status) override;
    int GetStatus() override { return static_cast<int>(m_status); }
    int OnConnect(SocketHandle socket, int result) override;
    int OnReceive(SocketHandle socket, int size) override;
    int OnClose(SocketHandle socket, int code) override;
    int OnOtherEvent(const RYV_GUID& source, const CRyvString& name, Services::CSharedData* d1,
                     Services::CSharedData* d2) override;
    // False, and nothing is sent, when the packet is too large or the session is not set up.
    bool SendPacket(const Packet& packet);
    // The clock by which held frames are paced, in place of the steady clock; for tests.
    void SetClock(std::function<RateLimiter::Clock::time_point()> clock) { m_clock = std::move(clock); }

    // Status, privacy and X-status: session/account_status.cpp and session/status_menus.cpp
    int GetStatusInfo(int status, StatusInfo& info) override;
    int GetStatusMenuInfo(int menuKind, CPopupMenu& menu) override;
    // With `force` the server is told even if it has that mode.
    void SetPrivacyMode(PrivacyMode mode, bool force = false);
    void SetXStatus(int xStatus);
    XStatusTable& XStatuses() { return m_xStatuses; }

    // Messages on their way out: session/account_outgoing.cpp
    int SendMessageToContact(MessageRecord message) override;
    void RequestXStatusText(ContactId contact);

    // The directory: session/account_meta.cpp
    int Search(int searchKind) override;
    SearchRequest& SearchCriteria() { return m_search; }

    // Details: directory/account_details.cpp
    int GetAccountDetailsDlgInfo(PaneList& panes) override;
    int GetContactDetailsDlgInfo(ContactId contact, PaneList& panes) override;
    int GetFindUserDlgInfo(PaneList& panes) override;
    void SaveDetails(const CTlvChain& changes);

    // The list: roster/account_roster.cpp and roster/account_presence.cpp
    int GetContactStatusInfo(ContactId contact, ContactStatusInfo& info) override;
    int ContactAddedToNotInList(ContactId contact) override;
    const Roster& GetRoster() const { return m_roster; }

    // Edits, which take effect when the server has agreed: roster/account_edits.cpp
    int CreateGroup(const CRyvString& name) override;
    int RenameGroup(ContactId group, const CRyvString& name) override;
    int DeleteGroup(ContactId group) override;
    int RenameContact(ContactId contact, const CRyvString& name) override;
    int MoveContact(ContactId contact, ContactId group) override;
    int DeleteContact(ContactId contact) override;
    void AddContactToGroup(ContactId group, const CRyvString& screenName, const CRyvString& alias);
    void AddToPrivacyList(ContactId contact, ItemType list);
    void RemoveFromPrivacyList(ContactId contact, ItemType list);

    // Authorization: roster/account_authorization.cpp
    enum class AuthorizationAnswer { Accept, Decline, Ignore };
    void RequestAuthorization(const CRyvString& screenName, const CRyvString& reason);
    void AnswerAuthorization(ContactId contact, AuthorizationAnswer answer);

    // The list's menus: roster/list_menus.cpp
    int InitRootMenu(CPopupMenu& menu) override;
    int InitGroupMenu(ContactId group, CPopupMenu& menu) override;
    int InitContactMenu(ContactId contact, CPopupMenu& menu) override;
    int InitMessageWindowMenu(ContactId contact, CPopupMenu& menu) override;

private:
    // The status cannot stand in for this: it is "connecting" through every step until the set-up has run.
    enum class Stage {
        Offline,
        Authorizing, // with the login server
        Redirected,  // until the BOS server has said hello
        StartingUp,  // until the list has arrived
        Ready,
    };

    enum class StatusButton { Status, XStatus, Privacy };

    // The search pages, in the order of their tabs.
    enum class SearchKind { ByNumber, ByEmail, Global1, Global2 };

    struct PendingRosterEdit {
        enum class Kind { Add, Update, Delete, MoveOut, MoveIn };

        Kind kind;
        RosterItem item; // as it was sent
        // The account made it of its own accord: the user did not ask for it, and hears nothing of its refusal.
        bool unasked = false;
    };
    using EditKind = PendingRosterEdit::Kind;

    // A message on its way out, from when it is handed over until the server has taken all of it or it has been told
    // as not delivered. Each has a record of its own, also one that the user did not write, such as the anti-spam
    // bot's, which has no id and is never told.
    struct OutgoingMessage {
        ContactId contact = 0;
        uint32_t messageId = 0;
        // Where each piece ends in the text, in UTF-16 units, and whether the server has taken it.
        std::vector<int> ends;
        std::vector<bool> taken;
    };

    // A piece of a message, from when it is handed to the rate classes until the server has taken or refused it.
    struct OutgoingPiece {
        uint64_t message = 0; // its key in m_messages
        size_t index = 0;
        CRyvString recipient;
        MessageCookie cookie;
        CRyvString text;
        // It goes, or went, in the form that the server keeps for a contact who is offline. After a refusal it goes in
        // no other.
        bool stored = false;
        // It has been written to the connection.
        bool left = false;
    };

    static constexpr std::u16string_view kConnectToBosServer = u"Connect to BOS server";
    // In place of a contact: the account's own entry in the directory.
    static constexpr ContactId kOwnEntry = 0;

    void SetCurrentStatus(Status status);

    // session/account_connection.cpp
    void Connect(Status status);
    bool OpenSocket(const CRyvString& host, int port);
    void CloseSocket();
    void Disconnect();
    void DisconnectAndRetry();
    void OnLoginTimeUp(uint32_t attempt);
    bool WriteFrame(const Packet& packet, bool again = false);
    void SendDueFrames();
    void DispatchFrame(const Frame& frame);
    void DispatchSnac(ByteReader in);

    // session/account_login.cpp
    void OnSignOn(ByteReader in);
    void OnSignOff(ByteReader in);
    void OnAuthSnac(const SnacHeader& header, ByteReader body);
    void OnLoginError(LoginError error);
    void OnServiceSnac(const SnacHeader& header, ByteReader body);
    void OnLocationSnac(const SnacHeader& header);
    void PostLoginSetup();

    // session/account_status.cpp
    void AddStatusButtons();
    void ShowOnButton(StatusButton button, ImageId image) const;
    void OnOwnStatus(Status reported);
    void SettlePrivacyMode(bool force);
    bool IsVisibleTo(const CRyvString& screenName) const;

    // session/account_outgoing.cpp
    void QueuePiece(OutgoingPiece piece, bool again);
    Packet FormPiece(uint32_t requestId, OutgoingPiece& piece) const;
    void ReformLeavingPiece(Packet& packet);
    void OnPieceTaken(uint32_t requestId);
    void OnMessagingError(uint32_t requestId, const MessagingError& error);
    void TellNotDelivered(uint64_t message, const CRyvString& reason, bool uncertain);
    void TellUnfinishedMessages();

    // session/account_messages.cpp
    void OnMessagingSnac(const SnacHeader& header, ByteReader body);
    void OnIncomingMessage(const IncomingMessagePacket& message);
    void OnClientResponse(const ClientResponsePacket& response);
    void DeliverMessage(const CRyvString& sender, MessageRecord message);
    bool IsIgnored(const CRyvString& screenName) const { return m_roster.GetListMembership(screenName).ignored; }

    // session/account_meta.cpp
    void OnMetaSnac(const SnacHeader& header, ByteReader body);
    void OnOfflineMessage(const OfflineMessageRecord& message);
    void SendSearch(const std::function<Packet(const MetaAddress&, TermForm)>& search);
    void OnSearchReply(uint16_t requestId, const MetaDataReply& reply);
    void ReportFoundUser(const SearchResultRecord& user);
    MetaAddress NewMetaAddress() const;

    // directory/account_details.cpp
    void RequestDetails(ContactId contact, const CRyvString& screenName);
    void MetaInfoReplyHandler(uint16_t requestId, const MetaDataReply& reply, bool last);
    void AdoptNick(ContactId contact, const CRyvString& nick);
    bool IsNickPendingOrRefused(const CRyvString& normalName) const;

    // roster/account_roster.cpp
    void RequestRoster();
    void OnRosterSnac(const SnacHeader& header, ByteReader body);
    void OnRosterPart(RosterListPacket part, bool last);
    void ProcessRoster(std::vector<RosterItem> items);
    ContactId CreateListGroup(const CRyvString& name);
    ContactId CreateListContact(ContactId group, const CRyvString& screenName, const CRyvString& alias);
    void ShowContact(RosterEntry& entry, ContactId group, ContactId former);
    RosterEntry& FindOrAddContact(const CRyvString& screenName);
    bool IsListed(ContactId contact) const;
    CRyvString NameOf(ContactId item) const;
    void SetAlias(ContactId contact, const CRyvString& alias);

    // roster/account_presence.cpp
    void OnBuddySnac(const SnacHeader& header, ByteReader body);
    const Presence& PresenceOf(const CRyvString& screenName) const;
    // 0 for a contact that is offline.
    int XStatusOf(const RosterEntry& entry) const;
    void SetContactsOffline();
    bool StoreListMarks(const RosterEntry& entry);
    ContactStatusInfo FillContactStatusInfo(ContactId contact) const;
    void PushContactStatus(const RosterEntry& entry);

    // roster/account_edits.cpp
    uint16_t FreeItemId() const;
    void SendEdit(EditKind kind, RosterItem item, bool unasked = false);
    void SendRename(const RosterEntry& entry, const CRyvString& name, bool unasked);
    bool IsBeingAdded(const CRyvString& normalName) const;
    void DeleteUngroupedContact(ContactId contact);

    // roster/account_edit_results.cpp
    void OnRosterAck(uint32_t requestId, RosterResult result);
    void OnEditRefused(PendingRosterEdit edit, RosterResult result);
    void ApplyGroupEdit(const PendingRosterEdit& edit);
    void ApplyContactEdit(const PendingRosterEdit& edit);
    void ApplyPrivacyListEdit(const PendingRosterEdit& edit);
    void PlaceContact(const RosterItem& item);
    bool HandOver(const RosterEntry& entry);
    void RemoveContact(RosterEntry& entry);
    void OnMoveFailed(RosterEntry& entry);

    // roster/account_authorization.cpp
    void OnAuthRequest(const AuthRequestIn& request);
    void OnAuthReply(const AuthReplyIn& reply);
    void DeliverRequest(const CRyvString& sender, MessageRecord request);
    void OfferHeldRequest(const CRyvString& sender, ContactId stranger);

    Services::INetworkService& m_network;
    Services::IContactListData& m_contactList;
    const AccountSettings m_settings;
    CRyvString m_screenName;
    // Once edited they hold for this run, even if the password could not be stored.
    std::optional<Credentials> m_editedCredentials;

    Stage m_stage = Stage::Offline;
    Status m_status = Status::Offline;
    // What the user chose last. It outlasts the connection: a reconnection restores it.
    Status m_wantedStatus = Status::Offline;
    // Whether this attempt got as far as a status; if not, the next goes to another login server.
    bool m_cameOnline = false;
    SocketHandle m_socket = kNoSocket;
    ReceiveBuffer m_received;
    uint16_t m_sequence;
    // What the server's rate classes hold back, and what tells us when it may go.
    RateLimiter m_rates;
    std::function<RateLimiter::Clock::time_point()> m_clock = RateLimiter::Clock::now;
    SendTimer m_sendTimer;
    // In the order in which they were handed over.
    std::map<uint64_t, OutgoingMessage> m_messages;
    uint64_t m_lastMessage = 0;
    // By the request id that each went with.
    std::map<uint32_t, OutgoingPiece> m_outgoing;
    LoginReplyPacket m_redirect;
    ReconnectThread m_reconnect;
    LoginTimer m_loginTimer;
    // Counts the logins, so that the timer of one that has ended cuts no other.
    uint32_t m_loginAttempt = 0;

    PrivacyMode m_privacyMode = PrivacyMode::VisibleExceptInvisibleList;
    // Until then, the server's mode holds.
    bool m_privacyChosen = false;
    int m_xStatus = 0;
    XStatusTable m_xStatuses;

    Roster m_roster;
    // The parts of a list that is still arriving. The old list stays in use until the new one is whole.
    std::vector<RosterItem> m_arrivingItems;
    std::map<uint32_t, PendingRosterEdit> m_pendingEdits;
    // Contacts, by name in normal form, whose nick the server has refused as their name during this connection. It
    // goes on refusing it while such a contact has not authorized us.
    std::unordered_set<CRyvString> m_refusedNicks;
    // By name in normal form.
    std::unordered_map<CRyvString, Presence> m_presence;
    // Authorization requests that the anti-spam bot refused, by the stranger's temporary contact.
    HeldRequests m_heldRequests;

    // Whose details were asked for, by meta request id.
    CTreeMap<uint16_t, ContactId> m_pendingMetaRequests;
    SearchRequest m_search;
    SearchKind m_searchKind = SearchKind::ByNumber;
    // The last search, which may have gone in two forms: those still running, by meta request id, and the users that
    // they have reported. It shows as one search.
    std::set<uint16_t> m_runningSearches;
    std::set<uint32_t> m_foundUsers;
};

// For menu handlers and pages: runs the task on the account's thread, unless the account is gone.
void PostToAccount(AccountId id, std::function<void(OscarAccount&)> task);

} // namespace tuk
