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
    MessageRecord message{.icon = Image(ImageId::AuthorizationRequest),
                          .text = Text(TextId::AuthorizationRequestPrefix) + request.reason};
    // Asking again is no answer to the anti-spam bot's question: the newer request takes the place of the one held.
    const RosterEntry* entry = m_roster.FindContactByName(request.screenName);
    if (entry && m_heldRequests.Contains(entry->HostItem())) {
        m_heldRequests.Hold(entry->HostItem(), std::move(message));
        return;
    }
    DeliverRequest(request.screenName, std::move(message));
}

void OscarAccount::DeliverRequest(const CRyvString& sender, MessageRecord request)
{
    DeliverMessage(sender, request);
    RosterEntry* entry = m_roster.FindContactByName(sender);
    if (!entry)
        return;
    entry->authorizationAsked = true;
    // The requester is never told that the bot refused it, and does not ask again.
    if (m_contactList.IsTemporaryContact(entry->HostItem()) && !m_contactList.GetReceiveFromNotInList())
        m_heldRequests.Hold(entry->HostItem(), std::move(request));
}

// After each message of the stranger that the bot refuses, such as the right answer to its question. The bot's reply
// is already on our queue, and it goes to the temporary contact that the request would replace.
void OscarAccount::OfferHeldRequest(const CRyvString& sender, ContactId stranger)
{
    if (!m_heldRequests.Contains(stranger))
        return;
    Post([this, sender, stranger] {
        if (auto held = m_heldRequests.Take(stranger))
            DeliverRequest(sender, std::move(*held));
    });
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
