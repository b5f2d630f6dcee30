#pragma once

#include "sdk/contact_list_data.h"
#include "sdk/network_service.h"
#include "sdk/protocols_manager.h"

#include <functional>
#include <memory>
#include <optional>

// The base of every plug-in's account. It listens on the bus and turns the protocols manager's commands and the
// network service's reports into the operations below, which run one at a time on the account's own thread.
class ProtocolAccount : public Services::IEventListener {
public:
    ProtocolAccount(Services::IServicesManager* bus, AccountId accountId, Services::ListenerId ownerListenerId);
    ProtocolAccount(const ProtocolAccount&) = delete;
    virtual ~ProtocolAccount();

    Services::IServicesManager& Bus() const { return m_bus; }
    AccountId GetAccountId() const { return m_accountId; }
    Services::ListenerId GetListenerId() const { return m_listenerId; }

    // Lets a running handler finish and admits no other. By the time the base is destroyed the derived members are
    // gone, so whoever deletes an account has called this, as the protocols manager does before DestroyAccountFunc.
    void StopListening();

    // Tells the program; any thread may. It never waits, since the manager may be waiting for this account.
    void Report(const RYV_GUID& kind, std::u16string_view name, Services::Payload d2 = nullptr) const;

    // How other threads reach the account's state: the task runs on its own thread, in turn with its commands.
    void Post(std::function<void()> task) const { Run(std::move(task), Services::Delivery::Post); }
    // Waits for the task's result; nothing when it does not come in time. A late task still runs, so it holds copies.
    template <class Task, class Result = std::invoke_result_t<Task>>
    std::optional<Result> Query(Task task) const
    {
        const auto result = std::make_shared<std::optional<Result>>();
        if (!Run([result, task] { *result = task(); }, Services::Delivery::Wait))
            return std::nullopt;
        return std::move(*result);
    }

    int OnEvent(const RYV_GUID& source, const CRyvString& name, Services::CSharedData* d1,
                Services::CSharedData* d2) override;

    virtual CRyvString GetName() { return {}; }

    virtual int OnCreateBefore() { return 0; }
    virtual int OnCreateAfter() { return 0; }
    virtual int OnDestroy() { return 0; }
    virtual int GetAccountName(CRyvString& /*name*/) { return 0; }
    virtual int LangChange(const CRyvString& /*language*/) { return 0; }

    virtual int SetStatus(int /*status*/) { return 0; }
    virtual int GetStatus() { return kStatusOffline; }
    virtual int GetStatusInfo(int /*status*/, StatusInfo& /*info*/) { return 0; }
    virtual int GetStatusMenuInfo(int /*menuKind*/, CPopupMenu& /*menu*/) { return 0; }
    virtual int GetContactStatusInfo(ContactId /*contact*/, ContactStatusInfo& /*status*/) { return 0; }

    virtual int InitRootMenu(CPopupMenu& /*menu*/) { return 0; }
    virtual int InitGroupMenu(ContactId /*group*/, CPopupMenu& /*menu*/) { return 0; }
    virtual int InitContactMenu(ContactId /*contact*/, CPopupMenu& /*menu*/) { return 0; }
    virtual int InitMessageWindowMenu(ContactId /*contact*/, CPopupMenu& /*menu*/) { return 0; }
    virtual int InitFindMenu(ContactId /*foundUser*/, CPopupMenu& /*menu*/) { return 0; }

    virtual int CreateGroup(const CRyvString& /*name*/) { return 0; }
    virtual int RenameGroup(ContactId /*group*/, const CRyvString& /*name*/) { return 0; }
    virtual int DeleteGroup(ContactId /*group*/) { return 0; }
    virtual int RenameContact(ContactId /*contact*/, const CRyvString& /*name*/) { return 0; }
    virtual int MoveContact(ContactId /*contact*/, ContactId /*group*/) { return 0; }
    virtual int DeleteContact(ContactId /*contact*/) { return 0; }
    virtual int ContactAddedToNotInList(ContactId /*contact*/) { return 0; }
    virtual int SendMessageToContact(MessageRecord /*message*/) { return 0; }

    virtual int GetOptionsDlgInfo(PaneList& /*panes*/) { return 0; }
    virtual int GetAccountDetailsDlgInfo(PaneList& /*panes*/) { return 0; }
    virtual int GetContactDetailsDlgInfo(ContactId /*contact*/, PaneList& /*panes*/) { return 0; }
    virtual int GetFindUserDlgInfo(PaneList& /*panes*/) { return 0; }
    virtual int Search(int /*searchKind*/) { return 0; }

    virtual int OnConnect(SocketHandle /*socket*/, int /*result*/) { return 0; }
    virtual int OnReceive(SocketHandle /*socket*/, int /*size*/) { return 0; }
    virtual int OnWrite(SocketHandle /*socket*/, int /*error*/) { return 0; }
    virtual int OnClose(SocketHandle /*socket*/, int /*code*/) { return 0; }
    virtual int OnStateChanged(SocketHandle /*socket*/, const CRyvString& /*text*/) { return 0; }
    virtual int OnError(SocketHandle /*socket*/, const CRyvString& /*text*/) { return 0; }

    // Whatever comes from another source.
    virtual int OnOtherEvent(const RYV_GUID& /*source*/, const CRyvString& /*name*/, Services::CSharedData* /*d1*/,
                             Services::CSharedData* /*d2*/)
    {
        return 0;
    }

private:
    bool Run(std::function<void()> task, Services::Delivery delivery) const;

    Services::IServicesManager& m_bus;
    const AccountId m_accountId;
    const Services::ListenerId m_ownerListenerId;
    const Services::ListenerId m_listenerId;
};
