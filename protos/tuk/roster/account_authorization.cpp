#include "protos/tuk/account.h"

#include "common/rand.h"

namespace tuk {

void OscarAccount::RequestAuthorization(const CRyvString& screenName, const CRyvString& reason)
{
    SendPacket(AuthRequestOut(screenName, reason));
}

void OscarAccount::AnswerAuthorization(ContactId contact, AuthorizationAnswer answer)
{
    RosterEntry* entry = m_roster.FindContact(contact);
    if (!entry || !entry->authorizationAsked)
        return;
    // An answer that cannot be sent leaves the question open.
    const bool accept = answer == AuthorizationAnswer::Accept;
    if (answer == AuthorizationAnswer::Ignore || SendPacket(AuthReplyOut(CRyvRand::Rand(), entry->item.name, accept)))
        entry->authorizationAsked = false;
}

void OscarAccount::OnAuthRequest(const AuthRequestIn& request)
{
    if (IsIgnored(request.screenName))
        return;
    DeliverMessage(request.screenName, {.icon = Image(ImageId::AuthorizationRequest),
                                        .text = Text(TextId::AuthorizationRequestPrefix) + request.reason});
    if (RosterEntry* entry = m_roster.FindContactByName(request.screenName))
        entry->authorizationAsked = true;
}

void OscarAccount::OnAuthReply(const AuthReplyIn& reply)
{
    RosterEntry* entry = m_roster.FindContactByName(reply.screenName);
    if (!entry)
        return;

    if (reply.accepted && entry->item.AwaitsAuthorization()) {
        entry->item.tlvs.Remove(item_tlv::kAwaitingAuthorization);
        if (!entry->IsLocal())
            SendPacket(RosterEditPacket(SnacId::RosterUpdate, CRyvRand::Rand(), entry->item));
    }
    PushContactStatus(*entry);

    const TextId answer = reply.accepted ? TextId::AuthorizationAccepted : TextId::AuthorizationDeclined;
    const ImageId image = reply.accepted ? ImageId::AuthorizationAccept : ImageId::AuthorizationDecline;
    DeliverMessage(reply.screenName, {.icon = Image(image), .text = reply.screenName + u'\n' + Text(answer)});
}

} // namespace tuk
