#pragma once

// What the directory knows of a user: the keys that it is stored under, and the replies that bring it.

#include "protos/tuk/wire/meta.h"
#include "sdk/contact_list_data.h"
#include "sdk/protocols_manager.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace tuk {

enum class DetailWidth { Text, Word, Byte };

struct DetailKey {
    std::u16string_view name;
    DetailWidth width = DetailWidth::Text;

    bool operator==(const DetailKey&) const = default;
};

// Settings files hold these names, misspellings included.
namespace detail_keys {

inline constexpr DetailKey kAccountName{item_keys::kAccountName};

inline constexpr DetailKey kNick{u"Tuk: nick name"};
inline constexpr DetailKey kFirstName{u"Tuk: first name"};
inline constexpr DetailKey kLastName{u"Tuk: last name"};
inline constexpr DetailKey kEmail{u"Tuk: e-mail"};
inline constexpr DetailKey kHomeCity{u"Tuk: home city"};
inline constexpr DetailKey kHomeState{u"Tuk: home state"};
inline constexpr DetailKey kHomePhone{u"Tuk: home phone"};
inline constexpr DetailKey kHomeFax{u"Tuk: home fax"};
inline constexpr DetailKey kHomeAddress{u"Tuk: home address"};
inline constexpr DetailKey kCellPhone{u"Tuk: cell phone"};
inline constexpr DetailKey kHomeZip{u"Tuk: home zip"};
inline constexpr DetailKey kHomeCountry{u"Tuk: home country code", DetailWidth::Word};
inline constexpr DetailKey kGmtOffset{u"Tuk: GMT offset", DetailWidth::Byte};
inline constexpr DetailKey kAuthorizationFlag{u"Tuk: authorization flag", DetailWidth::Byte};
inline constexpr DetailKey kWebAwareFlag{u"Tuk: webaware flag", DetailWidth::Byte};
inline constexpr DetailKey kDirectConnection{u"Tuk: direct connection", DetailWidth::Byte};
inline constexpr DetailKey kPublishEmailFlag{u"Tuk: pyblish e-mail flag", DetailWidth::Byte};

inline constexpr DetailKey kWorkCity{u"Tuk: work city"};
inline constexpr DetailKey kWorkState{u"Tuk: work state"};
inline constexpr DetailKey kWorkPhone{u"Tuk: work phone"};
inline constexpr DetailKey kWorkFax{u"Tuk: work fax"};
inline constexpr DetailKey kWorkAddress{u"Tuk: work address"};
inline constexpr DetailKey kWorkZip{u"Tuk: work zip"};
inline constexpr DetailKey kWorkCountry{u"Tuk: work country code", DetailWidth::Word};
inline constexpr DetailKey kCompany{u"Tuk: work company"};
inline constexpr DetailKey kDepartment{u"Tuk: work department"};
inline constexpr DetailKey kPosition{u"Tuk: work position"};
inline constexpr DetailKey kOccupation{u"Tuk: work ocupation code", DetailWidth::Word};
inline constexpr DetailKey kWorkWebPage{u"Tuk: work webpage"};

inline constexpr DetailKey kAge{u"Tuk: age", DetailWidth::Word};
inline constexpr DetailKey kGender{u"Tuk: gender", DetailWidth::Byte};
inline constexpr DetailKey kHomePage{u"Tuk: homepage"};
inline constexpr DetailKey kBirthYear{u"Tuk: birth year", DetailWidth::Word};
inline constexpr DetailKey kBirthMonth{u"Tuk: birth month", DetailWidth::Byte};
inline constexpr DetailKey kBirthDay{u"Tuk: birth day", DetailWidth::Byte};
inline constexpr DetailKey kLanguage1{u"Tuk: spoken language1", DetailWidth::Byte};
inline constexpr DetailKey kLanguage2{u"Tuk: spoken language2", DetailWidth::Byte};
inline constexpr DetailKey kLanguage3{u"Tuk: spoken language3", DetailWidth::Byte};
inline constexpr DetailKey kOriginCity{u"Tuk: city"};
inline constexpr DetailKey kOriginState{u"Tuk: state"};
inline constexpr DetailKey kOriginCountry{u"Tuk: country code", DetailWidth::Word};
inline constexpr DetailKey kMaritalStatus{u"Tuk: marital status code", DetailWidth::Byte};
inline constexpr DetailKey kLocalizationId{u"Tuk: localization ID"};
inline constexpr DetailKey kLocalizationEmail{u"Tuk: localization e-mail"};

inline constexpr DetailKey kInterest1{u"Tuk: interest1", DetailWidth::Word};
inline constexpr DetailKey kInterestKeys1{u"Tuk: interest keys1"};
inline constexpr DetailKey kInterest2{u"Tuk: interest2", DetailWidth::Word};
inline constexpr DetailKey kInterestKeys2{u"Tuk: interest keys2"};
inline constexpr DetailKey kInterest3{u"Tuk: interest3", DetailWidth::Word};
inline constexpr DetailKey kInterestKeys3{u"Tuk: interest keys3"};
inline constexpr DetailKey kInterest4{u"Tuk: interest4", DetailWidth::Word};
inline constexpr DetailKey kInterestKeys4{u"Tuk: interest keys4"};

inline constexpr DetailKey kAbout{u"Tuk: about"};
inline constexpr DetailKey kNotes{u"Tuk: notes"};

} // namespace detail_keys

// The key's width says which of the two counts.
struct DetailValue {
    CRyvString text;
    uint32_t number = 0;
    // The bytes that the directory sent the text in; none for one typed here.
    Bytes cameAs;

    bool operator==(const DetailValue&) const = default;
};

struct Detail {
    DetailKey key;
    DetailValue value;
};

// The fields that lie whole inside the reply. None for a failure, or for a subtype that we do not keep.
std::vector<Detail> ReadDetails(const MetaDataReply& reply);

// The bytes that the directory sent each text of a user in, by key, for as long as the program runs. Any thread may use
// it.
class ReceivedBytes {
public:
    Bytes Find(std::u16string_view key) const;
    void Set(std::u16string_view key, ByteSpan bytes);

private:
    mutable std::mutex m_lock;
    std::map<std::u16string, Bytes, std::less<>> m_bytes;
};

// One user's details: an account's own in its settings, or a contact's in its properties. Any thread may use it.
class DetailsStore {
public:
    // The bytes that our own texts came in are kept beside them, so that a text sent again unchanged goes back in its
    // own. The settings file holds the text alone, as it always has.
    DetailsStore(Protocols::IProtocolsManager& manager, AccountId account, std::shared_ptr<ReceivedBytes> received)
        : m_received(std::move(received))
    {
        Bind(manager, account);
    }
    DetailsStore(Services::IContactListData& list, ContactId contact) { Bind(list, contact); }

    std::optional<DetailValue> Find(const DetailKey& key) const;
    // Empty, or 0, for a missing key.
    DetailValue Get(const DetailKey& key) const { return Find(key).value_or(DetailValue()); }
    void Set(const DetailKey& key, const DetailValue& value) const;

private:
    template <class Settings, class Owner>
    void Bind(Settings& settings, Owner owner)
    {
        m_read = [&settings, owner](std::u16string_view key) { return settings.GetData(owner, key); };
        m_write = [&settings, owner](std::u16string_view key, ByteSpan value) { settings.SetData(owner, key, value); };
    }

    std::function<std::optional<Bytes>(std::u16string_view)> m_read;
    std::function<void(std::u16string_view, ByteSpan)> m_write;
    std::shared_ptr<ReceivedBytes> m_received;
};

} // namespace tuk
