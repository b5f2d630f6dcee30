#include "sample_plugin.h"

#include "sdk/account_registry.h"
#include "sdk/protocol_account.h"
#include "sdk/protocol_plugin.h"

#include <thread>

using namespace Services;

namespace {

class SampleAccount final : public ProtocolAccount {
public:
    SampleAccount(const RYV_GUID& kind, IServicesManager* bus, AccountId id, ListenerId owner)
        : ProtocolAccount(bus, id, owner), m_kind(kind)
    {
    }

    int OnEvent(const RYV_GUID& source, const CRyvString& name, CSharedData* d1, CSharedData* d2) override
    {
        while (m_manager.GetInt8(GetAccountId(), sample::kStuck) == 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ProtocolAccount::OnEvent(source, name, d1, d2);
    }

    int OnCreateBefore() override { return Note(u"before"); }
    int OnCreateAfter() override { return Note(u"after"); }
    int OnDestroy() override { return Note(u"destroy"); }
    int LangChange(const CRyvString& language) override { return Note(language); }
    int GetAccountName(CRyvString& name) override
    {
        name = m_manager.GetString(GetAccountId(), sample::kName).value_or(u"");
        return 0;
    }

    int SetStatus(int status) override
    {
        m_status = status;
        Report(m_kind, events::kStatusChanged, MakePayload<StatusInfoPayload>(StatusInfo{status}));
        if (const auto port = m_manager.GetInt16(GetAccountId(), sample::kEchoPort)) {
            m_contact = m_contacts.AddContact(GetAccountId(), 0);
            m_network.Connect(m_network.CreateSocket(GetListenerId()), {.host = u"127.0.0.1", .port = *port});
        }
        return 0;
    }
    int GetStatus() override { return m_status; }
    int GetStatusInfo(int status, StatusInfo& info) override { return info.status = status; }
    int GetContactStatusInfo(ContactId contact, ContactStatusInfo& info) override
    {
        info.statusIndex = contact;
        return 0;
    }

    int GetStatusMenuInfo(int kind, CPopupMenu& menu) override { return Offer(menu, u"status", kind); }
    int InitRootMenu(CPopupMenu& menu) override { return Offer(menu, u"root", 0); }
    int InitGroupMenu(ContactId id, CPopupMenu& menu) override { return Offer(menu, u"group", id); }
    int InitContactMenu(ContactId id, CPopupMenu& menu) override { return Offer(menu, u"contact", id); }
    int InitMessageWindowMenu(ContactId id, CPopupMenu& menu) override { return Offer(menu, u"chat", id); }
    int InitFindMenu(ContactId id, CPopupMenu& menu) override { return Offer(menu, u"found", id); }

    int CreateGroup(const CRyvString& name) override { return Note(u"create group", 0, name); }
    int RenameGroup(ContactId id, const CRyvString& name) override { return Note(u"rename group", id, name); }
    int DeleteGroup(ContactId id) override { return Note(u"delete group", id); }
    int RenameContact(ContactId id, const CRyvString& name) override { return Note(u"rename", id, name); }
    int MoveContact(ContactId id, ContactId to) override { return Note(u"move", id, CRyvString::FromNumber(to)); }
    int DeleteContact(ContactId id) override { return Note(u"delete", id); }
    int ContactAddedToNotInList(ContactId id) override { return Note(u"stranger", id); }
    int SendMessageToContact(MessageRecord message) override { return Note(u"send", message.contact, message.text); }

    int GetOptionsDlgInfo(PaneList& panes) override { return panes.firstPane = 1; }
    int GetAccountDetailsDlgInfo(PaneList& panes) override { return panes.firstPane = 2; }
    int GetFindUserDlgInfo(PaneList& panes) override { return panes.firstPane = 3; }
    int GetContactDetailsDlgInfo(ContactId id, PaneList& panes) override { return panes.firstPane = id; }
    int Search(int kind) override { return kind; }

    // The socket is left open on purpose, so that its reports keep coming while the account is destroyed.
    int OnConnect(SocketHandle socket, int) override { return m_network.Send(socket, AsBytes("ping")); }
    int OnReceive(SocketHandle socket, int size) override
    {
        m_received.assign(size, 0);
        m_network.Recv(socket, m_received);
        m_network.Send(socket, m_received);
        m_manager.SetData(GetAccountId(), u"Last", m_received);
        m_contacts.SetItemData(m_contact, u"Last", m_received);
        m_contacts.ReportMessageReceived(m_contact, {.contact = m_contact, .text = CRyvString::FromUtf8(m_received)});
        Report(m_kind, events::kStatusChanged, MakePayload<StatusInfoPayload>(StatusInfo{m_status}));
        return 0;
    }

private:
    int Note(CRyvString what, uint32_t id = 0, const CRyvString& text = {})
    {
        if (id != 0)
            what += CRyvString(u" ") + CRyvString::FromNumber(id);
        if (!text.IsEmpty())
            what += CRyvString(u" ") + text;
        const CRyvString journal = m_manager.GetString(GetAccountId(), sample::kJournal).value_or(u"");
        m_manager.SetString(GetAccountId(), sample::kJournal, journal + what + u";");
        return 0;
    }

    static int Offer(CPopupMenu& menu, const CRyvString& text, int id)
    {
        menu.AddItem(CPopupMenuItem::Command(kNoImage, text, id));
        return 0;
    }

    const RYV_GUID m_kind;
    Protocols::IProtocolsManager& m_manager = *Bus().GetService<Protocols::IProtocolsManager>();
    IContactListData& m_contacts = *Bus().GetService<IContactListData>();
    INetworkService& m_network = *Bus().GetService<INetworkService>();
    int m_status = kStatusOffline;
    ContactId m_contact = 0;
    Bytes m_received;
};

AccountRegistry<SampleAccount> g_accounts;

} // namespace

void GetProtocolInfoFunc(IServicesManager*, CRyvArray<Protocols::ProtocolInfo>& kinds)
{
    kinds.Add({sample::kKind, u"sample.png", u"Sample", u"Sample"});
    kinds.Add({sample::kSecondListedKind, u"", u"Sample", u"Second"});
    kinds.Add({sample::kRefusedKind, u"", u"Sample", u"Refused"});
    kinds.Add({sample::kFirstListedKind, u"", u"Sample", u"First"});
    kinds.Add({sample::kKind, u"again.png", u"Sample", u"Again"});
}

ListenerId CreateAccountFunc(const RYV_GUID& kind, IServicesManager* bus, AccountId account, ListenerId owner)
{
    return kind == sample::kRefusedKind ? 0
                                        : g_accounts.Add(std::make_shared<SampleAccount>(kind, bus, account, owner));
}

#ifndef WITHOUT_DESTROY_EXPORT
void DestroyAccountFunc(ListenerId account)
{
    g_accounts.Remove(account);
}
#endif
