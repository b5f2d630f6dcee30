/*
 * Turns bus events into calls of an account's virtual methods and sends the account's own reports
 * and tasks out over the same bus. OnEvent chooses by source: the manager's commands and the
 * network's reports are each looked up by name in a table, whose row unpacks the two payloads.
 * From any other source, a payload that carries a function is run as a task, and the rest goes to
 * OnOtherEvent. Post and Query rely on this: Run sends such a task to the account's own listener,
 * so it takes its turn among the other events.
 */
#include "sdk/protocol_account.h"

#include <algorithm>

using namespace Services;

namespace {

using TaskPayload = ValuePayload<std::function<void()>>;
constexpr std::u16string_view kRunTask = u"Run task";
// Not 0, which the default handlers and an unknown name answer, so Run can tell that the task
// really ran.
constexpr int kTaskDone = 1;

// A payload, read as whatever the operation takes. One that is missing or of another type reads as 0 or as empty.
class Argument {
public:
    explicit Argument(CSharedData* payload) : m_payload(payload) {}

    uint32_t Id() const { return IntOf(m_payload); }
    // Negative numbers cross the bus as unsigned: 0xFFFFFFFF reads as -1 here, while Id keeps all
    // 32 bits as they are.
    int Number() const { return static_cast<int>(IntOf(m_payload)); }
    CRyvString Text() const { return StringOf(m_payload); }

    // Gives a reference that a handler can fill in. When the payload is missing or of another
    // type, a default one takes its place for the rest of the call; what is written there goes
    // with the Argument and does not reach the sender.
    template <class T>
    T& Value()
    {
        if (!ValueOf<ValuePayload<T>>(m_payload)) {
            m_substitute = MakePayload<ValuePayload<T>>();
            m_payload = m_substitute.get();
        }
        return *ValueOf<ValuePayload<T>>(m_payload);
    }
    CPopupMenu& Menu() { return Value<CPopupMenu>(); }
    PaneList& Panes() { return Value<PaneList>(); }

private:
    // Borrowed from the caller of OnEvent, or pointing to m_substitute once Value has needed one.
    CSharedData* m_payload;
    Payload m_substitute;
};

// Lives for one event, on the stack of OnEvent.
struct Call {
    ProtocolAccount& account;
    Argument d1;
    Argument d2;
};

// The function is a plain pointer, so a row's lambda cannot capture and takes all it needs from
// the Call.
struct Route {
    std::u16string_view name;
    int (*run)(Call&);
};

using namespace commands;

// Each row must read d1 and d2 as the sender fills them, and the places differ: the status menu
// comes in d1, the other menus in d2. A row that reads the wrong one raises no error; the handler
// fills a substitute and the sender's object stays as it was.
constexpr Route kCommands[] = {
    {kCreateBefore, [](Call& c) { return c.account.OnCreateBefore(); }},
    {kCreateAfter, [](Call& c) { return c.account.OnCreateAfter(); }},
    {kDestroy, [](Call& c) { return c.account.OnDestroy(); }},
    {kGetAccountName, [](Call& c) { return c.account.GetAccountName(c.d1.Value<CRyvString>()); }},
    {kLangChange, [](Call& c) { return c.account.LangChange(c.d1.Text()); }},
    {kSetStatus, [](Call& c) { return c.account.SetStatus(c.d1.Number()); }},
    {kGetStatus, [](Call& c) { return c.account.GetStatus(); }},
    {kGetStatusInfo, [](Call& c) { return c.account.GetStatusInfo(c.d1.Number(), c.d2.Value<StatusInfo>()); }},
    {kGetStatusMenuInfo, [](Call& c) { return c.account.GetStatusMenuInfo(c.d2.Number(), c.d1.Menu()); }},
    {kGetContactStatusInfo,
     [](Call& c) { return c.account.GetContactStatusInfo(c.d1.Id(), c.d2.Value<ContactStatusInfo>()); }},
    {kGetContactStatuses,
     [](Call& c) {
         // Bound by reference, so each status is written into the sender's own list. The answers
         // for single contacts are dropped, and the whole list answers 0, which the manager takes
         // as success.
         for (auto& [contact, status] : c.d1.Value<ContactStatusQueries>())
             c.account.GetContactStatusInfo(contact, status);
         return 0;
     }},
    {kInitRootMenu, [](Call& c) { return c.account.InitRootMenu(c.d2.Menu()); }},
    {kInitGroupMenu, [](Call& c) { return c.account.InitGroupMenu(c.d1.Id(), c.d2.Menu()); }},
    {kInitContactMenu, [](Call& c) { return c.account.InitContactMenu(c.d1.Id(), c.d2.Menu()); }},
    {kInitMessageWindowMenu, [](Call& c) { return c.account.InitMessageWindowMenu(c.d1.Id(), c.d2.Menu()); }},
    {kInitFindMenu, [](Call& c) { return c.account.InitFindMenu(c.d1.Id(), c.d2.Menu()); }},
    {kCreateGroup, [](Call& c) { return c.account.CreateGroup(c.d1.Text()); }},
    {kRenameGroup, [](Call& c) { return c.account.RenameGroup(c.d1.Id(), c.d2.Text()); }},
    {kDeleteGroup, [](Call& c) { return c.account.DeleteGroup(c.d1.Id()); }},
    {kRenameContact, [](Call& c) { return c.account.RenameContact(c.d1.Id(), c.d2.Text()); }},
    {kMoveContact, [](Call& c) { return c.account.MoveContact(c.d1.Id(), c.d2.Id()); }},
    {kDeleteContact, [](Call& c) { return c.account.DeleteContact(c.d1.Id()); }},
    {kContactAddedToNotInList, [](Call& c) { return c.account.ContactAddedToNotInList(c.d1.Id()); }},
    {kSendMessage, [](Call& c) { return c.account.SendMessageToContact(c.d1.Value<MessageRecord>()); }},
    {kGetOptionsDlgInfo, [](Call& c) { return c.account.GetOptionsDlgInfo(c.d1.Panes()); }},
    {kGetAccountDetailsDlgInfo, [](Call& c) { return c.account.GetAccountDetailsDlgInfo(c.d1.Panes()); }},
    {kGetContactDetailsDlgInfo, [](Call& c) { return c.account.GetContactDetailsDlgInfo(c.d1.Id(), c.d2.Panes()); }},
    {kGetFindUserDlgInfo, [](Call& c) { return c.account.GetFindUserDlgInfo(c.d2.Panes()); }},
    {kSearch, [](Call& c) { return c.account.Search(c.d1.Number()); }},
};

// The second payload is a number in the first four rows and a text in the last two.
constexpr Route kSocketReports[] = {
    {socket_events::kReceive, [](Call& c) { return c.account.OnReceive(c.d1.Id(), c.d2.Number()); }},
    {socket_events::kWrite, [](Call& c) { return c.account.OnWrite(c.d1.Id(), c.d2.Number()); }},
    {socket_events::kConnect, [](Call& c) { return c.account.OnConnect(c.d1.Id(), c.d2.Number()); }},
    {socket_events::kClose, [](Call& c) { return c.account.OnClose(c.d1.Id(), c.d2.Number()); }},
    {socket_events::kStateChanged, [](Call& c) { return c.account.OnStateChanged(c.d1.Id(), c.d2.Text()); }},
    {socket_events::kError, [](Call& c) { return c.account.OnError(c.d1.Id(), c.d2.Text()); }},
};

// An unknown name answers 0, just as a handler that is not overridden does, and is not passed on
// to OnOtherEvent.
int Dispatch(std::span<const Route> routes, std::u16string_view name, Call& call)
{
    const auto route = std::ranges::find(routes, name, &Route::name);
    return route == routes.end() ? 0 : route->run(call);
}

} // namespace

// The listener is registered last, following the order in which the members are declared, so the
// ids are set by then. The derived part does not exist yet: the name given to the bus is the
// base's empty one, even where GetName is overridden.
ProtocolAccount::ProtocolAccount(IServicesManager* bus, AccountId accountId, ListenerId ownerListenerId)
    : m_bus(*bus), m_accountId(accountId), m_ownerListenerId(ownerListenerId),
      m_listenerId(bus->RegisterListener(this, ProtocolAccount::GetName()))
{
}

// Where the owner has already stopped the account, this unregisters the same id once more.
ProtocolAccount::~ProtocolAccount()
{
    StopListening();
}

void ProtocolAccount::StopListening()
{
    m_bus.UnregisterListener(m_listenerId);
}

// The kind travels as the event's source and d1 is the account id, which leaves d2 for the caller.
void ProtocolAccount::Report(const RYV_GUID& kind, std::u16string_view name, Payload d2) const
{
    m_bus.SendToListener(m_ownerListenerId, kind, name, MakeInt(m_accountId), std::move(d2), Delivery::Post);
}

bool ProtocolAccount::Run(std::function<void()> task, Delivery delivery) const
{
    // The payload owns the function and is counted by reference, so a task can outlive a wait that
    // has ended.
    const Payload payload = MakePayload<TaskPayload>(std::move(task));
    // The source must differ from the two that OnEvent tests first; otherwise the task would be
    // looked up by name and not run.
    return m_bus.SendToListener(m_listenerId, kBusGuid, kRunTask, payload, nullptr, delivery) == kTaskDone;
}

int ProtocolAccount::OnEvent(const RYV_GUID& source, const CRyvString& name, CSharedData* d1, CSharedData* d2)
{
    Call call{*this, Argument(d1), Argument(d2)};
    if (source == Protocols::IProtocolsManager::kGuid)
        return Dispatch(kCommands, name, call);
    if (source == INetworkService::kGuid)
        return Dispatch(kSocketReports, name, call);
    // A task is known by the type of d1 alone; its name is not compared.
    if (const auto* task = ValueOf<TaskPayload>(d1)) {
        (*task)();
        return kTaskDone;
    }
    return OnOtherEvent(source, name, d1, d2);
}
