// Opening, using and losing the connection.

#include "protos/tuk/account.h"

#include "common/rand.h"
#include "protos/tuk/wire/service.h"

#include <utility>

namespace tuk {

int OscarAccount::SetStatus(int status)
{
    m_reconnect.Stop();
    if (Status{status} == Status::Offline)
        Disconnect();
    else if (IsConnected(Status{status}))
        Connect(Status{status});
    return 0;
}

void OscarAccount::Connect(Status status)
{
    m_wantedStatus = status;
    if (m_stage != Stage::Offline) {
        // While we are logging in nothing goes out; the set-up sends the status.
        SendPacket(SetStatusPacket(CRyvRand::Rand(), status));
        return;
    }

    m_cameOnline = false;
    if (!OpenSocket(m_settings.GetLoginHost(), m_settings.GetConnection().serverPort))
        return;
    m_stage = Stage::Authorizing;
    SetCurrentStatus(Status::Connecting);
    m_loginTimer.Start([this, attempt = ++m_loginAttempt] { Post([this, attempt] { OnLoginTimeUp(attempt); }); });
}

void OscarAccount::OnLoginTimeUp(uint32_t attempt)
{
    if (attempt != m_loginAttempt || m_stage == Stage::Offline || m_stage == Stage::Ready)
        return;
    m_loginTimer.LogExpiry("Tuk account " + GetScreenName().ToUtf8(),
                           m_stage == Stage::Authorizing ? "the login server" : "the BOS server");
    DisconnectAndRetry();
}

int OscarAccount::OnOtherEvent(const RYV_GUID& source, const CRyvString& name, Services::CSharedData*,
                               Services::CSharedData*)
{
    // The user may have gone offline since the login reply.
    const bool awaited = m_stage == Stage::Redirected && m_socket == kNoSocket;
    if (source == kKind && name == kConnectToBosServer && awaited) {
        if (!OpenSocket(m_redirect.bosHost, static_cast<int>(m_redirect.bosPort)))
            Disconnect();
    }
    return 0;
}

bool OscarAccount::OpenSocket(const CRyvString& host, int port)
{
    ConnectionParams params = m_network.GetDefaultParams();
    params.host = host;
    params.port = port;
    params.secure = false;

    m_socket = m_network.CreateSocket(GetListenerId());
    if (m_network.Connect(m_socket, params) != 0)
        CloseSocket();
    return m_socket != kNoSocket;
}

void OscarAccount::CloseSocket()
{
    m_received = {};
    m_rates = {};
    m_sendTimer.Set(std::nullopt);
    if (m_socket != kNoSocket)
        m_network.DestroySocket(std::exchange(m_socket, kNoSocket));
}

void OscarAccount::Disconnect()
{
    m_loginTimer.Stop();
    TellUnfinishedMessages();
    CloseSocket();
    m_stage = Stage::Offline;
    m_arrivingItems.clear();
    m_pendingEdits.clear();
    m_refusedNicks.clear();
    if (m_status != Status::Offline) {
        SetCurrentStatus(Status::Offline);
        SetContactsOffline();
    }
}

void OscarAccount::DisconnectAndRetry()
{
    Disconnect();
    if (!m_settings.GetConnection().keepAlive)
        return;
    if (!m_cameOnline)
        m_settings.MoveToNextServer();
    m_reconnect.Start([this, status = m_wantedStatus] {
        Bus().SendToListener(GetListenerId(), Protocols::IProtocolsManager::kGuid, commands::kSetStatus,
                             MakeInt(static_cast<int>(status)), nullptr, Services::Delivery::Post);
    });
}

// A socket that we have given up may go on reporting for a while.
int OscarAccount::OnConnect(SocketHandle socket, int result)
{
    if (socket == m_socket && result != 0)
        DisconnectAndRetry();
    return 0;
}

int OscarAccount::OnClose(SocketHandle socket, int)
{
    if (socket == m_socket)
        DisconnectAndRetry();
    return 0;
}

int OscarAccount::OnReceive(SocketHandle socket, int size)
{
    constexpr int kReadFailed = -2;

    if (socket != m_socket || size <= 0)
        return 0;
    Bytes bytes(size);
    const int count = m_network.Recv(socket, bytes);
    if (count < 1)
        return kReadFailed;

    // A frame that closes the socket also empties the buffer, so what came behind it is not handled.
    m_received.Append(ByteSpan(bytes).first(count));
    while (const auto frame = m_received.Next())
        DispatchFrame(*frame);
    if (m_received.IsBroken())
        Disconnect();
    return 0;
}

void OscarAccount::DispatchFrame(const Frame& frame)
{
    const ByteReader data(frame.data);
    switch (frame.channel) {
    case FlapChannel::SignOn: OnSignOn(data); break;
    case FlapChannel::Snac: DispatchSnac(data); break;
    case FlapChannel::SignOff: OnSignOff(data); break;
    }
}

void OscarAccount::DispatchSnac(ByteReader in)
{
    const auto header = SnacHeader::Unpack(in);
    if (!header)
        return;
    if (m_stage == Stage::Authorizing)
        OnAuthSnac(*header, in);
    if (m_stage < Stage::StartingUp)
        return;

    switch (header->GetFamily()) {
    case Family::Service: OnServiceSnac(*header, in); break;
    case Family::Location: OnLocationSnac(*header); break;
    case Family::Buddy: OnBuddySnac(*header, in); break;
    case Family::Messaging: OnMessagingSnac(*header, in); break;
    case Family::Roster: OnRosterSnac(*header, in); break;
    case Family::Meta: OnMetaSnac(*header, in); break;
    default: break;
    }
}

bool OscarAccount::SendPacket(const Packet& packet)
{
    return m_stage == Stage::Ready && WriteFrame(packet);
}

bool OscarAccount::WriteFrame(const Packet& packet, bool again)
{
    if (!packet.Fits())
        return false;
    m_rates.Add(packet, again);
    SendDueFrames();
    return true;
}

// A frame takes its sequence number as it leaves, since the server reads the numbers in the order of arrival.
// A write that fails ends in the socket's "Close".
void OscarAccount::SendDueFrames()
{
    if (m_socket == kNoSocket)
        return;
    const auto now = m_clock();
    for (Packet& packet : m_rates.TakeDue(now)) {
        ReformLeavingPiece(packet);
        m_sequence = SequenceAfter(m_sequence);
        m_network.Send(m_socket, packet.Pack(m_sequence));
    }
    // What is still held is due after `now`, so the timer always has a pause to sit out.
    const auto next = m_rates.NextDue();
    m_sendTimer.Set(next ? std::optional(*next - now) : std::nullopt);
}

} // namespace tuk
