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
            SendSearch(
                [&](const MetaAddress& address, TermForm) { return MetaSearchByNumber(address, m_search.number); });
        break;
    case SearchKind::ByEmail:
        if (!m_search.email.IsEmpty())
            SendSearch([&](const MetaAddress& address, TermForm form) {
                return MetaSearchByEmail(address, m_search.email, form);
            });
        break;
    case SearchKind::Global1:
    case SearchKind::Global2:
        SendSearch(
            [&](const MetaAddress& address, TermForm form) { return MetaSearchByDetails(address, m_search, form); });
        break;
    }
    return 0;
}

// In code page 1251, and again in UTF-8 where that changes a term.
void OscarAccount::SendSearch(const std::function<Packet(const MetaAddress&, TermForm)>& search)
{
    m_runningSearches.clear();
    m_foundUsers.clear();
    const MetaAddress cp1251 = NewMetaAddress();
    const Packet first = search(cp1251, TermForm::Cp1251);
    if (SendPacket(first))
        m_runningSearches.insert(cp1251.requestId);
    if (search(cp1251, TermForm::Utf8).data == first.data)
        return;

    MetaAddress utf8 = NewMetaAddress();
    while (utf8.requestId == cp1251.requestId)
        utf8 = NewMetaAddress();
    if (SendPacket(search(utf8, TermForm::Utf8)))
        m_runningSearches.insert(utf8.requestId);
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
            OnSearchReply(reply->requestId, *data);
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

// The replies to the searches of one term's forms show as those of one search. A reply to another search, which the
// user has given up, is passed on as it stands.
void OscarAccount::OnSearchReply(uint16_t requestId, const MetaDataReply& reply)
{
    const bool ofLastSearch = m_runningSearches.contains(requestId);
    if (const auto user = SearchResultRecord::Unpack(reply);
        user && (!ofLastSearch || m_foundUsers.insert(user->number).second))
        ReportFoundUser(*user);
    if (reply.subtype != MetaSubtype::LastUserFound)
        return;
    m_runningSearches.erase(requestId);
    if (!ofLastSearch || m_runningSearches.empty())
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
