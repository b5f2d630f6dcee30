/*
 * Keeps the details of one account or contact as separate settings under an owner number, and
 * turns birth dates into calendar dates, text and ages. Load gathers the stored values into one
 * Details and Replace writes such a set back. KeepEdits merges two loaded sets into a third, so
 * that edits survive when newer details arrive.
 */
#include "protos/jabber/details/details.h"

#include "platform/time.h"

namespace jabber {

using namespace detail;

namespace {

// Load and Replace both walk this list, so a text key that is not in it is neither read nor
// emptied. The private note is left out for that reason.
constexpr Key kTextKeys[] = {kDisplayName, kPrefix,      kFirstName,   kLastName,  kMiddleName, kSuffix,     kNickname,
                             kGender,      kWebPage,     kHomeCountry, kHomeState, kHomeCity,   kHomeStreet, kHomeZip,
                             kHomeEmail,   kWorkCountry, kWorkState,   kWorkCity,  kWorkStreet, kWorkZip,    kWorkEmail,
                             kCompany,     kDepartment,  kPosition,    kRole,      kHomePhone,  kHomeFax,    kCellPhone,
                             kWorkPhone,   kWorkFax,     kAbout};

constexpr Key kBirthYear = u"Jabber: birth year";
constexpr Key kBirthMonth = u"Jabber: birth month";
constexpr Key kBirthDay = u"Jabber: birth day";
constexpr Key kAge = u"Jabber: age";

constexpr int kLastYear = 2099;
constexpr size_t kLongestDateText = 64;

} // namespace

BirthDate BirthDate::From(std::optional<std::chrono::year_month_day> date)
{
    if (!date)
        return {};
    return {static_cast<uint16_t>(int{date->year()}), static_cast<uint8_t>(unsigned{date->month()}),
            static_cast<uint8_t>(unsigned{date->day()})};
}

std::optional<std::chrono::year_month_day> BirthDate::ToDate() const
{
    // An impossible date such as 2023-2-30 can be built, and ok() then refuses it. Year 0 passes
    // ok(), hence the lower bound.
    const std::chrono::year_month_day date = std::chrono::year(year) / month / day;
    if (year < 1 || year > kLastYear || !date.ok())
        return std::nullopt;
    return date;
}

CRyvString BirthDate::ToText() const
{
    const auto date = ToDate();
    if (!date)
        return {};
    // From the fields, since a CRyvTime begins in 1970.
    const std::tm fields{.tm_mday = day,
                         .tm_mon = month - 1,
                         .tm_year = year - 1900,
                         .tm_wday = static_cast<int>(std::chrono::weekday(*date).c_encoding())};
    return platform::FormatTime(fields, u"%c", kLongestDateText);
}

CRyvString BirthDate::AgeText(const CRyvTime& now) const
{
    const std::tm today = now.GetLocal();
    // Born on 2000-6-15 and asked on 2024-6-14, (6, 14) is less than (6, 15), so the age is 24 - 1
    // = 23.
    const bool birthdayAhead = std::pair(today.tm_mon + 1, today.tm_mday) < std::pair<int, int>(month, day);
    const int age = today.tm_year + 1900 - year - (birthdayAhead ? 1 : 0);
    return ToDate() && age >= 0 ? CRyvString(age) : CRyvString();
}

CRyvString Details::Text(Key key) const
{
    const auto found = texts.find(key);
    return found == texts.end() ? CRyvString() : found->second;
}

void Details::KeepEdits(const Details& before, const Details& after)
{
    // A text that the user emptied is still in `after`, so the emptying is taken over too. A key
    // missing from `before` counts as empty.
    for (const auto& [key, text] : after.texts) {
        if (text != before.Text(key))
            texts[key] = text;
    }
    if (after.birthDate != before.birthDate)
        birthDate = after.birthDate;
}

BirthDate DetailStore::GetBirthDate() const
{
    return {m_settings.GetInt16(m_owner, kBirthYear).value_or(0), m_settings.GetInt8(m_owner, kBirthMonth).value_or(0),
            m_settings.GetInt8(m_owner, kBirthDay).value_or(0)};
}

void DetailStore::SetBirthDate(BirthDate date) const
{
    m_settings.SetInt16(m_owner, kBirthYear, date.year);
    m_settings.SetInt8(m_owner, kBirthMonth, date.month);
    m_settings.SetInt8(m_owner, kBirthDay, date.day);
}

Details DetailStore::Load() const
{
    Details details{.birthDate = GetBirthDate()};
    for (const Key key : kTextKeys) {
        // A key that was never stored stays out of the map, which WriteVCard treats differently
        // from an empty text.
        if (const auto text = GetText(key))
            details.texts[key] = *text;
    }
    return details;
}

void DetailStore::Replace(const Details& details) const
{
    for (const Key key : kTextKeys) {
        if (key != kRole || details.texts.contains(key))
            SetText(key, details.Text(key));
    }
    SetBirthDate(details.birthDate);
    m_settings.SetInt8(m_owner, kAge, 0);
}

} // namespace jabber
