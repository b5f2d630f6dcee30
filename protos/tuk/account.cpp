#include "protos/tuk/account.h"

#include "common/rand.h"
#include "protos/tuk/pages/option_pages.h"

namespace tuk {

using Protocols::IProtocolsManager;
using Services::IContactListData;
using Services::INetworkService;

bool OscarAccount::CanRunOn(Services::IServicesManager& bus)
{
    return bus.GetService<INetworkService>() && bus.GetService<IContactListData>() &&
           bus.GetService<IProtocolsManager>();
}

OscarAccount::OscarAccount(Services::IServicesManager* bus, AccountId accountId, Services::ListenerId owner,
                           std::chrono::milliseconds reconnectDelay, std::chrono::milliseconds loginTimeLimit,
                           DelayedCall::Trigger* loginTimeUp)
    : ProtocolAccount(bus, accountId, owner), m_network(*bus->GetService<INetworkService>()),
      m_contactList(*bus->GetService<IContactListData>()), m_settings(*bus->GetService<IProtocolsManager>(), accountId),
      m_sequence(CRyvRand::Rand() & 0x7FFF), m_sendTimer([this] { Post([this] { SendDueFrames(); }); }),
      m_reconnect(reconnectDelay), m_loginTimer(loginTimeLimit, loginTimeUp)
{
}

OscarAccount::~OscarAccount()
{
    StopListening();
    m_sendTimer.Stop();
    // A command may have slipped in behind "Destroy".
    CloseSocket();
}

int OscarAccount::OnCreateBefore()
{
    Resources().RegisterImages(Bus(), kKind, std::vector<CRyvString>(std::begin(kImageFiles), std::end(kImageFiles)));

    m_screenName = m_settings.LoadScreenName();
    m_xStatus = m_settings.GetXStatusIndex();
    m_xStatuses = m_settings.LoadXStatusTexts();
    const Bytes cache = m_settings.LoadRosterCache();
    if (auto list = RosterListPacket::Unpack(ByteReader(cache)))
        m_roster = Roster(std::move(list->items));
    return 0;
}

int OscarAccount::OnCreateAfter()
{
    AddStatusButtons();
    return 0;
}

int OscarAccount::OnDestroy()
{
    m_reconnect.Stop();
    // What is still held back goes nowhere: the program does not wait for it.
    Disconnect();
    m_sendTimer.Stop();

    m_settings.SaveXStatusTexts(m_xStatuses);
    m_settings.SetXStatusIndex(m_xStatus);
    m_settings.SaveRosterCache(m_roster.PackCache());
    m_settings.SaveCredentials(GetCredentials());

    if (Accounts().GetCount() <= 1)
        Resources().ReleaseImages(Bus());
    return 0;
}

int OscarAccount::LangChange(const CRyvString& language)
{
    Resources().Language().ChangeLang(language);
    return 0;
}

int OscarAccount::GetAccountName(CRyvString& name)
{
    name = GetScreenName();
    return 0;
}

int OscarAccount::GetOptionsDlgInfo(PaneList& panes)
{
    AddOptionPages(*this, panes);
    return 0;
}

// The stored password stays closed until it is needed, and with it the cipher's library unloaded.
Credentials OscarAccount::GetCredentials() const
{
    return m_editedCredentials ? *m_editedCredentials : m_settings.LoadCredentials();
}

void OscarAccount::SetCredentials(Credentials credentials)
{
    const bool renamed = credentials.screenName != GetScreenName();
    // The own details show the stored name.
    m_settings.SaveCredentials(credentials);
    m_screenName = credentials.screenName;
    m_editedCredentials = std::move(credentials);
    if (!renamed)
        return;
    // The program drops the former owner's contacts. A session that is still open goes on needing its list.
    if (m_stage == Stage::Offline)
        m_roster = {};
    Report(kKind, events::kAccountChanged);
}

void OscarAccount::PostWarning(const CRyvString& text) const
{
    Report(kKind, events::kWarning, MakeString(text));
}

void OscarAccount::SetCurrentStatus(Status status)
{
    m_status = status;
    Report(kKind, events::kStatusChanged, Services::MakePayload<StatusInfoPayload>(DescribeStatus(status)));
}

void PostToAccount(AccountId id, std::function<void(OscarAccount&)> task)
{
    // The task holds no share in the account, which must not end on its own thread.
    if (const auto account = Accounts().Find(id))
        account->Post([own = account.get(), task = std::move(task)] { task(*own); });
}

} // namespace tuk
