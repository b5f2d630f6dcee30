#include "protos/tuk/pages/search_pages.h"

#include "protos/tuk/account.h"
#include "protos/tuk/directory/list_files.h"
#include "protos/tuk/pages/titled_page.h"

namespace tuk {
namespace {

enum : int { kNumber = 1107, kEmail = 1109 };
enum : int { kNick = 1112, kFirstName = 1114, kLastName = 1116, kGender = 1118, kAge = 1120, kMaritalStatus = 1122 };
enum : int {
    kCountry = 1120,
    kLanguage = 1122,
    kCity = 1124,
    kOccupation = 1126,
    kInterests = 1128,
    kKeywords = 1130,
    kOnlineOnly = 1131,
};

constexpr struct {
    std::u16string_view text;
    uint8_t min;
    uint8_t max;
} kAgeRangeTable[] = {{u"", 0, 0},        {u"13-17", 13, 17}, {u"18-22", 18, 22}, {u"23-29", 23, 29},
                      {u"30-39", 30, 39}, {u"40-49", 40, 49}, {u"50-59", 50, 59}, {u"60 ...", 60, 231}};

// Each page sets its share of the account's criteria. The change is queued ahead of the search that follows.
class OscarFindUserPage : public TitledPage {
protected:
    OscarFindUserPage(const OscarAccount& account, TextId caption, DialogTemplate layout)
        : TitledPage(account.Bus(), caption, std::move(layout)), m_account(account.GetAccountId())
    {
    }

    template <class T, class Value>
    void Set(T SearchRequest::*criterion, const Value& value) const
    {
        PostToAccount(m_account, [criterion, value = static_cast<T>(value)](OscarAccount& own) {
            own.SearchCriteria().*criterion = value;
        });
    }

    std::u16string TextOf(int edit) const { return Edit(*this, edit).GetText(); }
    uint64_t CodeOf(int combo) const { return ComboBox(*this, combo).GetSelectedData(); }
    void Fill(int combo, CodeList list) const { FillListCombo(ComboBox(*this, combo), list); }

    const AccountId m_account;

private:
    void Load() override {}
};

class NumberPage final : public OscarFindUserPage {
public:
    explicit NumberPage(const OscarAccount& account)
        : OscarFindUserPage(account, TextId::ByNumber, {104, {EditRow(kNumber, TextId::SearchByNumber, ES_NUMBER)}})
    {
    }

private:
    bool Store() override
    {
        Set(&SearchRequest::number, Edit(*this, kNumber).GetNumber().value_or(0));
        return true;
    }
};

class EmailPage final : public OscarFindUserPage {
public:
    explicit EmailPage(const OscarAccount& account)
        : OscarFindUserPage(account, TextId::ByEmail, {103, {EditRow(kEmail, TextId::SearchByEmail)}})
    {
    }

private:
    bool Store() override
    {
        Set(&SearchRequest::email, TextOf(kEmail));
        return true;
    }
};

const DialogTemplate kPersonPage{101,
                                 {
                                     LabelRow(TextId::GlobalSearch),
                                     EditRow(kNick, TextId::Nickname),
                                     EditRow(kFirstName, TextId::FirstName),
                                     EditRow(kLastName, TextId::LastName),
                                     ComboRow(kGender, TextId::Gender, CBS_SORT),
                                     ComboRow(kAge, TextId::Age),
                                     ComboRow(kMaritalStatus, TextId::MaritalStatus, CBS_SORT),
                                 }};

class PersonPage final : public OscarFindUserPage {
public:
    explicit PersonPage(const OscarAccount& account) : OscarFindUserPage(account, TextId::Global1, kPersonPage) {}

private:
    void Load() override
    {
        Fill(kGender, CodeList::Genders);
        Fill(kMaritalStatus, CodeList::MaritalStatuses);
        const ComboBox ages(*this, kAge);
        ages.Clear();
        for (const auto& range : kAgeRangeTable)
            ages.Add(range.text);
    }

    bool Store() override
    {
        const auto& ages = kAgeRangeTable[std::max(0, ComboBox(*this, kAge).GetSelection())];
        Set(&SearchRequest::nick, TextOf(kNick));
        Set(&SearchRequest::firstName, TextOf(kFirstName));
        Set(&SearchRequest::lastName, TextOf(kLastName));
        Set(&SearchRequest::gender, CodeOf(kGender));
        Set(&SearchRequest::minAge, ages.min);
        Set(&SearchRequest::maxAge, ages.max);
        Set(&SearchRequest::maritalStatus, CodeOf(kMaritalStatus));
        return true;
    }
};

const DialogTemplate kBackgroundPage{102,
                                     {
                                         ComboRow(kCountry, TextId::Country, CBS_SORT),
                                         EditRow(kCity, TextId::City),
                                         ComboRow(kLanguage, TextId::Language, CBS_SORT),
                                         ComboRow(kOccupation, TextId::Occupation, CBS_SORT),
                                         ComboRow(kInterests, TextId::Interests, CBS_SORT),
                                         EditRow(kKeywords, TextId::Keywords),
                                         CheckRow(kOnlineOnly, TextId::OnlineOnly),
                                     }};

class BackgroundPage final : public OscarFindUserPage {
public:
    explicit BackgroundPage(const OscarAccount& account) : OscarFindUserPage(account, TextId::Global2, kBackgroundPage)
    {
    }

private:
    void Load() override
    {
        Fill(kCountry, CodeList::Countries);
        Fill(kLanguage, CodeList::Languages);
        Fill(kOccupation, CodeList::Occupations);
        Fill(kInterests, CodeList::Interests);
    }

    // The server looks for keywords only within an interest, and would drop them without one.
    bool Store() override
    {
        const uint16_t interest = CodeOf(kInterests);
        if (!TextOf(kKeywords).empty() && (interest == 0 || interest == UINT16_MAX)) {
            PostToAccount(m_account,
                          [](const OscarAccount& own) { own.PostWarning(Text(TextId::KeywordsNeedInterest)); });
            return false;
        }
        Set(&SearchRequest::country, CodeOf(kCountry));
        Set(&SearchRequest::city, TextOf(kCity));
        Set(&SearchRequest::language, CodeOf(kLanguage));
        Set(&SearchRequest::occupation, CodeOf(kOccupation));
        Set(&SearchRequest::interests, CodeOf(kInterests));
        Set(&SearchRequest::keywords, TextOf(kKeywords));
        Set(&SearchRequest::onlineOnly, CheckBox(*this, kOnlineOnly).IsChecked());
        return true;
    }
};

} // namespace

void AddFindUserPages(const OscarAccount& account, PaneList& panes)
{
    panes.panes.push_back(std::make_shared<NumberPage>(account));
    panes.panes.push_back(std::make_shared<EmailPage>(account));
    panes.panes.push_back(std::make_shared<PersonPage>(account));
    panes.panes.push_back(std::make_shared<BackgroundPage>(account));
}

} // namespace tuk
