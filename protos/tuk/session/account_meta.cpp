// Stored messages and searches.

#include "protos/tuk/account.h"

#include "common/rand.h"
#include "protos/tuk/wire/fields.h"
#include "sdk/found_user.h"

namespace tuk {
namespace {

ImageId FoundUserImage(uint16_t status)
{
    return status == 0 ? ImageId::Offline : status == 1 ? ImageId::Online : ImageId::NotInList;
}

} // namespace

MetaAddress OscarAccount::NewMetaAddress() const
{
    return {ScreenNameNumber(GetScreenName()), static_cast<uint16_t>(CRyvRand::Rand()), CRyvRand::Rand()};
}

int OscarAccount::Search(int searchKind)
{
    // From any other page, the last search is run again.
    if (const SearchKind kind{searchKind}; kind >= SearchKind::ByNumber && kind <= SearchKind::Global2)
        m_searchKind = kind;

    switch (m_searchKind) {
    case SearchKind::ByNumber:
        if (m_search.number != 0)
            SendPacket(MetaSearchByNumber(NewMetaAddress(), m_search.number));
        break;
    case SearchKind::ByEmail:
        if (!m_search.email.IsEmpty())
            SendPacket(MetaSearchByEmail(NewMetaAddress(), m_search.email));
        break;
    case SearchKind::Global1:
    case SearchKind::Global2: SendPacket(MetaSearchByDetails(NewMetaAddress(), m_search)); break;
    }
    return 0;
}

void OscarAccount::OnMetaSnac(const SnacHeader& header, ByteReader body)
{
    const auto reply = header.id == SnacId::MetaReply ? MetaReplyPacket::Unpack(body) : std::nullopt;
    if (!reply)
        return;

    switch (reply->type) {
    case MetaType::OfflineMessage:
        if (const auto message = OfflineMessageRecord::Unpack(*reply))
            OnOfflineMessage(*message);
        break;
    case MetaType::EndOfOfflineMessages: {
        const MetaAddress address = NewMetaAddress();
        SendPacket(DeleteOfflineMessagesRequest(address.owner, address.requestId));
        break;
    }
    case MetaType::Data:
        if (const auto data = MetaDataReply::Unpack(*reply); data && data->IsOfSearch())
            OnSearchReply(*data);
        else if (data)
            MetaInfoReplyHandler(reply->requestId, *data, !header.HasMore());
        break;
    default: break;
    }
}

// A stranger's stored message is still a stranger's: it takes the road of a live one.
void OscarAccount::OnOfflineMessage(const OfflineMessageRecord& message)
{
    DeliverMessage(CRyvString::FromNumber(message.sender),
                   {.kind = MessageKind::Offline, .time = message.sentAt.value_or(CRyvTime()), .text = message.text});
}

void OscarAccount::OnSearchReply(const MetaDataReply& reply)
{
    if (const auto user = SearchResultRecord::Unpack(reply))
        ReportFoundUser(*user);
    if (reply.subtype == MetaSubtype::LastUserFound)
        Report(kKind, events::kSearchResult);
}

void OscarAccount::ReportFoundUser(const SearchResultRecord& user)
{
    const CRyvString screenName = CRyvString::FromNumber(user.number);
    const ContactId contact = m_contactList.FindOrCreateTemporaryContact(GetAccountId(), screenName);
    if (m_contactList.IsTemporaryContact(contact))
        m_contactList.SetItemString(contact, item_keys::kAlias, user.nick.IsEmpty() ? screenName : user.nick);

    const FoundUserInfo found{.contact = contact,
                              .icon = {Image(FoundUserImage(user.status))},
                              .screenName = screenName,
                              .nick = user.nick,
                              .firstName = user.firstName,
                              .lastName = user.lastName,
                              .email = user.email,
                              .gender = user.gender,
                              .age = user.age};
    Report(kKind, events::kSearchResult, Services::MakePayload<SearchResultPayload>(found));
}

} // namespace tuk
