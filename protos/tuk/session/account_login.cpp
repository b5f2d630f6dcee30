// From the login server's hello to a session that is ready. The server leads; each step answers its last.

#include "protos/tuk/account.h"

#include "protos/tuk/wire/fields.h"
#include "protos/tuk/wire/service.h"
#include "protos/tuk/wire/user_info.h"

namespace tuk {

void OscarAccount::OnSignOn(ByteReader in)
{
    if (!FlapHelloPacket::Unpack(in))
        return;
    if (m_stage == Stage::Authorizing) {
        WriteFrame(VersionFrame());
        WriteFrame(AuthKeyRequest(GetScreenName()));
    } else if (m_stage == Stage::Redirected) {
        m_stage = Stage::StartingUp;
        WriteFrame(CookieSignOn(m_redirect.cookie));
    }
}

void OscarAccount::OnSignOff(ByteReader in)
{
    const auto signOff = SignOffPacket::Unpack(in);
    if (signOff.error) {
        OnLoginError(signOff.error);
    } else if (signOff.reason != 0) {
        Disconnect();
        PostWarning(Text(signOff.GetReasonText()));
    }
}

void OscarAccount::OnAuthSnac(const SnacHeader& header, ByteReader body)
{
    if (header.id == SnacId::AuthKeyReply) {
        if (const auto reply = AuthKeyReply::Unpack(body))
            WriteFrame(Md5LoginRequest(GetScreenName(), reply->key, GetCredentials().passwordDigest));
    } else if (header.id == SnacId::LoginReply) {
        m_redirect = LoginReplyPacket::Unpack(body);
        if (m_redirect.error) {
            OnLoginError(m_redirect.error);
            return;
        }
        CloseSocket();
        m_stage = Stage::Redirected;
        Bus().SendToListener(GetListenerId(), kKind, kConnectToBosServer, nullptr, nullptr, Services::Delivery::Post);
    }
}

void OscarAccount::OnLoginError(LoginError error)
{
    const auto text = error.GetText();
    PostWarning(text ? Text(*text) : CRyvString());
    if (error.IsRateLimit())
        DisconnectAndRetry();
    else
        Disconnect();
}

void OscarAccount::OnServiceSnac(const SnacHeader& header, ByteReader body)
{
    switch (header.id) {
    case SnacId::ServerFamilies: WriteFrame(FamilyVersionsRequest()); break;
    case SnacId::FamilyVersionsReply: WriteFrame(Snac(SnacId::RateRequest)); break;
    case SnacId::RateInfo:
        if (const auto rates = RateInfoPacket::Unpack(body)) {
            m_rates.SetClasses(*rates, m_clock());
            WriteFrame(RateAck(*rates));
            WriteFrame(Snac(SnacId::SelfInfoRequest));
            WriteFrame(RosterRightsRequest());
            RequestRoster();
            WriteFrame(Snac(SnacId::LocationRightsRequest));
            WriteFrame(BuddyRightsRequest());
            WriteFrame(Snac(SnacId::IcbmParamsRequest));
            WriteFrame(Snac(SnacId::PrivacyRightsRequest));
        }
        break;
    case SnacId::RateNotice:
        if (const auto notice = RateNoticePacket::Unpack(body)) {
            m_rates.Adopt(notice->rateClass);
            SendDueFrames();
        }
        break;
    case SnacId::SelfInfo:
        // Before the set-up this tells the server's default, not a status of ours.
        if (const auto self = SelfInfoPacket::Unpack(body); self && self->statusWord && m_stage == Stage::Ready)
            OnOwnStatus(StatusIndexFromWord(*self->statusWord));
        break;
    case SnacId::ServerPause:
        PostWarning(Text(TextId::ServerPause));
        DisconnectAndRetry();
        break;
    default: break;
    }
}

void OscarAccount::OnLocationSnac(const SnacHeader& header)
{
    // The rights usually come after the list, when the full capabilities would wipe out the X-status.
    if (header.id == SnacId::LocationRights)
        WriteFrame(m_stage == Stage::Ready ? LocationInfo(m_xStatus) : FullLocationInfo());
}

void OscarAccount::PostLoginSetup()
{
    m_stage = Stage::Ready;
    m_loginTimer.Stop();
    // Before anybody is told that we are here.
    SettlePrivacyMode(false);
    SetXStatus(m_xStatus);
    SendPacket(IcbmParams(1, 11));
    SendPacket(IcbmParams(2, 3));
    SendPacket(IcbmParams(4, 3));
    SendPacket(SetStatusPacket(30, m_wantedStatus));
    SendPacket(ClientReady());
    SendPacket(Snac(SnacId::RosterActivate));
    SendPacket(OfflineMessagesRequest(ScreenNameNumber(GetScreenName())));
    // Some servers confirm a status only ahead of the list, when it is not ours yet, and never again.
    OnOwnStatus(m_wantedStatus);
}

} // namespace tuk
