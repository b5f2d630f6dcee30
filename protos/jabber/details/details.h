#pragma once

#include "common/time.h"
#include "sdk/typed_settings.h"

#include <chrono>
#include <map>

namespace jabber {

// The keys of a user's details: the account's own are among its settings, a contact's among its properties.
namespace detail {

using Key = std::u16string_view;

inline constexpr Key kDisplayName = u"Jabber: display name";
inline constexpr Key kPrefix = u"Jabber: prefix name";
inline constexpr Key kFirstName = u"Jabber: first name";
inline constexpr Key kLastName = u"Jabber: last name";
inline constexpr Key kMiddleName = u"Jabber: midle name"; // Spelt as it is stored.
inline constexpr Key kSuffix = u"Jabber: suffix name";
inline constexpr Key kNickname = u"Jabber: nick name";
inline constexpr Key kGender = u"Jabber: gender";
inline constexpr Key kWebPage = u"Jabber: home page";
inline constexpr Key kHomeCountry = u"Jabber: home country";
inline constexpr Key kHomeState = u"Jabber: home state";
inline constexpr Key kHomeCity = u"Jabber: home city";
inline constexpr Key kHomeStreet = u"Jabber: home address";
inline constexpr Key kHomeZip = u"Jabber: home zip";
inline constexpr Key kHomeEmail = u"Jabber: home e-mail";
inline constexpr Key kWorkCountry = u"Jabber: work country";
inline constexpr Key kWorkState = u"Jabber: work state";
inline constexpr Key kWorkCity = u"Jabber: work city";
inline constexpr Key kWorkStreet = u"Jabber: work address";
inline constexpr Key kWorkZip = u"Jabber: work zip";
inline constexpr Key kWorkEmail = u"Jabber: work e-mail";
inline constexpr Key kCompany = u"Jabber: work company";
inline constexpr Key kDepartment = u"Jabber: work department";
inline constexpr Key kPosition = u"Jabber: work position";
inline constexpr Key kRole = u"Jabber: work role";
inline constexpr Key kHomePhone = u"Jabber: home phone";
inline constexpr Key kHomeFax = u"Jabber: home fax";
inline constexpr Key kCellPhone = u"Jabber: cell phone";
inline constexpr Key kWorkPhone = u"Jabber: work phone";
inline constexpr Key kWorkFax = u"Jabber: work fax";
inline constexpr Key kAbout = u"Jabber: about";

// The user's private note, which never leaves this machine.
inline constexpr Key kNote = u"Jabber: notes";

// The genders are stored as these words in every language.
inline constexpr std::u16string_view kFemale = u"Female";
inline constexpr std::u16string_view kMale = u"Male";

} // namespace detail

// As it came, so not always a date. All zero for none.
struct BirthDate {
    uint16_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;

    static BirthDate From(std::optional<std::chrono::year_month_day> date);
    std::optional<std::chrono::year_month_day> ToDate() const;

    // These are empty when it is no date.
    CRyvString ToText() const;
    CRyvString AgeText(const CRyvTime& now) const;

    bool operator==(const BirthDate&) const = default;
};

// What a vCard says of its user.
struct Details {
    std::map<detail::Key, CRyvString> texts;
    BirthDate birthDate;

    // Empty for a missing one.
    CRyvString Text(detail::Key key) const;
    // Takes over what the user changed between the two.
    void KeepEdits(const Details& before, const Details& after);
};

// Where the details of one account or contact are kept. Any thread may use it.
class DetailStore {
public:
    using Settings = Services::ITypedSettings<uint32_t, Services::OtherLength::Refused>;

    DetailStore(Settings& settings, uint32_t owner) : m_settings(settings), m_owner(owner) {}

    std::optional<CRyvString> GetText(detail::Key key) const { return m_settings.GetString(m_owner, key); }
    void SetText(detail::Key key, const CRyvString& text) const { m_settings.SetString(m_owner, key, text); }
    BirthDate GetBirthDate() const;
    void SetBirthDate(BirthDate date) const;

    Details Load() const;
    // What the details lack is emptied, except for the role.
    void Replace(const Details& details) const;

private:
    Settings& m_settings;
    uint32_t m_owner;
};

} // namespace jabber
